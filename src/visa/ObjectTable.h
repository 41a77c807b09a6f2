// Every VISA object our library has handed out: resource-manager sessions, instrument sessions
// and find lists. Instrument sessions are shared so that a viClose on one thread cannot pull a
// socket from under an I/O call on another; the call finishes on its own reference.
#pragma once

#include "InstrumentSession.h"
#include "visa.h"

#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace k2260::visa {

class ObjectTable {
public:
    static ObjectTable& Instance();

    ViSession OpenResourceManager();
    bool IsResourceManager(ViObject object);
    // Closing a resource manager closes every session and find list it opened.
    ViStatus Close(ViObject object);

    ViSession AddSession(ViSession resourceManager, std::shared_ptr<InstrumentSession> session);
    std::shared_ptr<InstrumentSession> Session(ViObject object);

    ViFindList AddFindList(ViSession resourceManager, std::deque<std::string> remaining);
    // The next name of a find list; VI_ERROR_RSRC_NFOUND once it is exhausted.
    ViStatus NextFound(ViFindList list, std::string& name);

private:
    enum class Kind { ResourceManager, Session, FindList };
    struct Entry {
        Kind kind;
        ViSession owner;
        std::shared_ptr<InstrumentSession> session;
        std::deque<std::string> found;
    };

    ViObject Add(Entry entry);

    std::mutex mutex_;
    std::map<ViObject, Entry> objects_;
    ViObject next_ = 1;
};

} // namespace k2260::visa
