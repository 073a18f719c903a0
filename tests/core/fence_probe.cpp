// Compiled with the core's include roots alone: the core's own headers must be
// found, and no header of a layer above it.
#if !__has_include("core/SharedData.h") || !__has_include("conditions/GroupConditions.h")
#error the core does not see itself
#endif
#if __has_include("widgets/Colours.h") || __has_include("platform/Dialogs.h") || __has_include("mainwindow/TV75x.h") \
    || __has_include("ui/mainwindow/TV75x.h") || __has_include("reduction/TReduceraF.h")
#error a header above the core is reachable from it
#endif
