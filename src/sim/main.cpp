// k2260-sim: the K2260/K2261 simulator as a program.
#include "bus/MessagePath.h"
#include "commands/Device.h"
#include "net/StopSignals.h"
#include "options/ServerOptions.h"
#include "rawsocket/Server.h"
#include "replay/Replay.h"
#include "replay/ScriptFile.h"
#include "vxi11/Vxi11Server.h"

#include <csignal>
#include <iostream>
#include <memory>
#include <optional>
#include <string_view>
#include <thread>
#include <vector>

namespace {

int RunReplay(k2260sim::Device& device, const std::string& file, size_t maxLineLength) {
    std::string error;
    const auto script = k2260sim::ScriptFile::Open(file, error);
    if (!script) {
        std::cerr << "k2260-sim: cannot read " << file << ": " << error << '\n';
        return 2;
    }
    const int result = k2260sim::Replay(device, script->Stream(), std::cout, maxLineLength);
    if (result == k2260sim::kReplayUnreadable) {
        std::cerr << "k2260-sim: cannot read " << file << ": " << script->Error() << '\n';
    }
    return result;
}

} // namespace

int main(int argc, char** argv) {
    if (argc == 2 && std::string_view(argv[1]) == "--version") {
        std::cout << "k2260-sim " K2260_VERSION "\n";
        return 0;
    }
    const auto parsed = k2260sim::ParseCommandLine(argc, argv);
    if (const auto* error = std::get_if<std::string>(&parsed)) {
        std::cerr << "k2260-sim: " << *error << "\n\n" << k2260sim::UsageText();
        return 2;
    }
    const auto& line = std::get<k2260sim::CommandLine>(parsed);
    if (line.help) {
        std::cout << k2260sim::UsageText();
        return 0;
    }
    k2260sim::Device device(line.device);
    if (!line.replayFile.empty()) {
        return RunReplay(device, line.replayFile, line.server.maxLineLength);
    }
    // Both transports deliver through one path, so the log has one writer.
    k2260sim::MessagePath path(line.server, device);
    k2260sim::Server server(line.server, path);
    if (const auto error = server.Listen()) {
        std::cerr << "k2260-sim: " << *error << '\n';
        return 1;
    }
    std::unique_ptr<k2260sim::Vxi11Server> vxi11;
    if (line.server.vxi11Port) {
        vxi11 = std::make_unique<k2260sim::Vxi11Server>(line.server, path);
        if (const auto error = vxi11->Listen()) {
            std::cerr << "k2260-sim: " << *error << '\n';
            return 1;
        }
    }
    if (const auto error = path.OpenLog()) {
        std::cerr << "k2260-sim: " << *error << '\n';
        return 1;
    }
    std::signal(SIGPIPE, SIG_IGN);
    std::vector<int> stops{server.StopDescriptor()};
    if (vxi11) {
        stops.push_back(vxi11->StopDescriptor());
    }
    std::optional<k2260sim::StopSignals> stopSignals(std::in_place, stops);

    std::cout << "listening on " << server.BoundAddress() << '\n';
    std::thread vxi11Thread;
    if (vxi11) {
        std::cout << "vxi11 listening on " << vxi11->CoreAddress() << '\n';
        if (line.server.portmapper) {
            std::cout << "portmapper listening on " << vxi11->PortmapperAddress() << '\n';
        }
        vxi11Thread = std::thread([&] { vxi11->Run(); });
    }
    std::cout << std::flush;
    server.Run();
    if (vxi11) {
        vxi11->Stop();
        vxi11Thread.join();
    }
    // Only now that no other thread runs may the handlers go, before the servers they reach.
    stopSignals.reset();
    return 0;
}
