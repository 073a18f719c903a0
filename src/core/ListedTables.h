#pragma once
// Copying the tables that a list names from one SharedData into another, so
// that a list of fields kept for another purpose (the lines of a file, what an
// import writes) also says what a staged copy hands over.
//
// A list is called as list(visit, data) and calls visit(table) for the tables
// of data it names, in any order and a table any number of times; each table
// is copied whole, once. The list is run over both copies, so what it names
// must not depend on the values in them: the n-th table that it names in one
// is then the n-th in the other.

#include <cstdlib>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "core/SharedData.h"

namespace ListedTables {

struct Named {
    const void* table;
    const std::type_info* type;
};

// Whether table is among those named so far; the last named are looked at first,
// as a list mostly names a few tables in turn.
inline bool Among(const std::vector<Named>& named, const void* table)
{
    for (auto it = named.rbegin(); it != named.rend(); ++it)
        if (it->table == table)
            return true;
    return false;
}

}  // namespace ListedTables

template <class List>
void CopyListedTables(SharedData& to, const SharedData& from, List&& list)
{
    using ListedTables::Named;
    std::vector<Named> sources;
    auto name = [&sources](const auto& table) {
        if (!ListedTables::Among(sources, &table))
            sources.push_back({&table, &typeid(std::remove_cvref_t<decltype(table)>)});
    };
    list(name, from);
    std::vector<Named> targets;
    targets.reserve(sources.size());
    auto copy = [&](auto& table) {
        using Table = std::remove_reference_t<decltype(table)>;
        if (ListedTables::Among(targets, &table))
            return;
        // A list that named other tables this time would copy one table over another.
        if (targets.size() == sources.size() || *sources[targets.size()].type != typeid(Table))
            std::abort();
        const Named& source = sources[targets.size()];
        targets.push_back({&table, &typeid(Table)});
        CopyTable(table, *static_cast<const Table*>(source.table));
    };
    list(copy, to);
    if (targets.size() != sources.size())
        std::abort();
}
