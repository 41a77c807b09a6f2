#include "VisaTransport.h"

#include "visa.h"

namespace k2260::driver {

ViStatus VisaTransport::Send(std::string_view message) {
    std::string framed(message);
    framed += '\n';
    ViUInt32 written = 0;
    const ViStatus status = viWrite(session_, reinterpret_cast<ViBuf>(framed.data()),
                                    static_cast<ViUInt32>(framed.size()), &written);
    if (status < 0) {
        return status;
    }
    return written == framed.size() ? VI_SUCCESS : VI_ERROR_IO;
}

ViStatus VisaTransport::Receive(Reply& reply) {
    reply = Reply{};
    ViByte chunk[4096];
    for (;;) {
        ViUInt32 count = 0;
        const ViStatus status = viRead(session_, chunk, sizeof chunk, &count);
        if (status < 0) {
            return status;
        }
        const std::string_view bytes(reinterpret_cast<const char*>(chunk), count);
        const std::size_t room = Reply::kMaxKept - reply.text.size();
        reply.text.append(bytes.substr(0, room));
        if (bytes.size() > room) {
            reply.overflowed = true;
            reply.tail.append(bytes.substr(
                bytes.size() > Reply::kTailSize ? bytes.size() - Reply::kTailSize : 0));
            if (reply.tail.size() > Reply::kTailSize) {
                reply.tail.erase(0, reply.tail.size() - Reply::kTailSize);
            }
        }
        // Only a filled buffer means the reply goes on; the termination character or END ends
        // it.
        if (status != VI_SUCCESS_MAX_CNT) {
            return VI_SUCCESS;
        }
    }
}

} // namespace k2260::driver
