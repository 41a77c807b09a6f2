#pragma once

#include <map>
#include <string>

namespace dynlib {

// Anything that entries can be bound from by name: a loaded shared library, or a table of
// in-process functions that a test puts in its place.
class EntryResolver {
public:
    virtual ~EntryResolver() = default;

    // The address of the named entry, or nullptr when there is none.
    virtual void* Resolve(const char* name) const = 0;
};

// Binds a named entry as a typed function pointer; nullptr when the entry is missing.
template <class Function>
Function Bind(const EntryResolver& resolver, const char* name) {
    return reinterpret_cast<Function>(resolver.Resolve(name));
}

// In-process entries registered by name.
class EntryTable final : public EntryResolver {
public:
    template <class Function>
    void Add(const std::string& name, Function* function) {
        entries_[name] = reinterpret_cast<void*>(function);
    }
    void Remove(const std::string& name) { entries_.erase(name); }

    void* Resolve(const char* name) const override;

private:
    std::map<std::string, void*> entries_;
};

} // namespace dynlib
