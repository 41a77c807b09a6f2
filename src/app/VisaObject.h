#pragma once

#include "visa.h"

#include <utility>

// Owns one open VISA object (a resource manager, a find list or a session) and closes it when
// it goes, on whichever path. It is given only an object that opened: VISA leaves nothing to
// close after an open that failed.
class CVisaObject {
public:
    using CloseEntry = decltype(&viClose);

    CVisaObject(ViObject object, CloseEntry close) : object_(object), close_(close) {}
    ~CVisaObject() { Close(); }
    CVisaObject(const CVisaObject&) = delete;
    CVisaObject& operator=(const CVisaObject&) = delete;

    ViObject Get() const { return object_; }

    void Close() {
        if (object_ != VI_NULL) {
            close_(std::exchange(object_, VI_NULL));
        }
    }

private:
    ViObject object_;
    CloseEntry close_;
};
