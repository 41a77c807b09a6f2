/*
 * Hands out numeric handles for resource managers, instrument sessions and find lists and looks
 * them up again, all in one map guarded by mutex_. The kind stored in an entry decides which
 * lookups accept its handle, and the owner ties it to the resource manager whose closing removes
 * it too. Session gives out a shared pointer, so I/O on an instrument runs without the table's
 * lock.
 */
#include "ObjectTable.h"

namespace k2260::visa {

ObjectTable& ObjectTable::Instance() {
    static ObjectTable table;
    return table;
}

ViObject ObjectTable::Add(Entry entry) {
    std::lock_guard lock(mutex_);
    // Handles are never 0 (VI_NULL) and never reused while still open.
    while (next_ == VI_NULL || objects_.count(next_)) {
        ++next_;
    }
    // The counter moves on after each handle, so a closed number comes back only once it has
    // wrapped around.
    const ViObject handle = next_++;
    objects_.emplace(handle, std::move(entry));
    return handle;
}

ViSession ObjectTable::OpenResourceManager() {
    return Add(Entry{Kind::ResourceManager, VI_NULL, nullptr, {}});
}

bool ObjectTable::IsResourceManager(ViObject object) {
    std::lock_guard lock(mutex_);
    const auto found = objects_.find(object);
    return found != objects_.end() && found->second.kind == Kind::ResourceManager;
}

ViStatus ObjectTable::Close(ViObject object) {
    if (object == VI_NULL) {
        return VI_WARN_NULL_OBJECT;
    }
    // Sessions are released outside the lock: closing a socket can take a moment.
    std::vector<std::shared_ptr<InstrumentSession>> released;
    {
        // released is declared outside this block, so the references it collects are dropped after
        // the unlock.
        std::lock_guard lock(mutex_);
        const auto found = objects_.find(object);
        if (found == objects_.end()) {
            return VI_ERROR_INV_OBJECT;
        }
        if (found->second.kind == Kind::ResourceManager) {
            // A manager's own owner is VI_NULL, so the loop cannot erase the manager itself, and
            // found stays valid for the lines after it.
            for (auto it = objects_.begin(); it != objects_.end();) {
                if (it->second.owner == object) {
                    released.push_back(std::move(it->second.session));
                    it = objects_.erase(it);
                } else {
                    ++it;
                }
            }
        }
        // Null for a manager or a find list, which does no harm in released.
        released.push_back(std::move(found->second.session));
        objects_.erase(object);
    }
    return VI_SUCCESS;
}

ViSession ObjectTable::AddSession(ViSession resourceManager,
                                  std::shared_ptr<InstrumentSession> session) {
    return Add(Entry{Kind::Session, resourceManager, std::move(session), {}});
}

std::shared_ptr<InstrumentSession> ObjectTable::Session(ViObject object) {
    std::lock_guard lock(mutex_);
    const auto found = objects_.find(object);
    if (found == objects_.end() || found->second.kind != Kind::Session) {
        return nullptr;
    }
    return found->second.session;
}

ViFindList ObjectTable::AddFindList(ViSession resourceManager, std::deque<std::string> remaining) {
    return Add(Entry{Kind::FindList, resourceManager, nullptr, std::move(remaining)});
}

ViStatus ObjectTable::NextFound(ViFindList list, std::string& name) {
    std::lock_guard lock(mutex_);
    const auto found = objects_.find(list);
    if (found == objects_.end() || found->second.kind != Kind::FindList) {
        return VI_ERROR_INV_OBJECT;
    }
    auto& names = found->second.found;
    if (names.empty()) {
        return VI_ERROR_RSRC_NFOUND;
    }
    // Moved out and popped, so each entry is given once; the emptied list keeps its handle until
    // it is closed.
    name = std::move(names.front());
    names.pop_front();
    return VI_SUCCESS;
}

} // namespace k2260::visa
