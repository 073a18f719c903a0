/*
 * A function-local static gives one announcer, created on first use.
 */
#include "core/SystemChanges.h"

SystemChanges& SystemChanges::instance()
{
    static SystemChanges announcer;
    return announcer;
}

void AnnounceSystemChanged() { emit SystemChanges::instance().changed(); }
