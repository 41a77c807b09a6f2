/*
 * Fills a table of typed function pointers by looking each VISA function up by name in an already
 * loaded library.
 */
#include "app/VisaEntries.h"

bool VisaEntries::Bind(const dynlib::EntryResolver& library) {
    openDefaultRM = dynlib::Bind<decltype(openDefaultRM)>(library, "viOpenDefaultRM");
    findRsrc = dynlib::Bind<decltype(findRsrc)>(library, "viFindRsrc");
    findNext = dynlib::Bind<decltype(findNext)>(library, "viFindNext");
    open = dynlib::Bind<decltype(open)>(library, "viOpen");
    getAttribute = dynlib::Bind<decltype(getAttribute)>(library, "viGetAttribute");
    write = dynlib::Bind<decltype(write)>(library, "viWrite");
    read = dynlib::Bind<decltype(read)>(library, "viRead");
    close = dynlib::Bind<decltype(close)>(library, "viClose");
    // A null entry does not stop the later lookups; it only turns the result false.
    return openDefaultRM && findRsrc && findNext && open && getAttribute && write && read && close;
}
