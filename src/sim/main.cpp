// k2260-sim: the K2260/K2261 simulator as a program.
#include "device/Device.h"
#include "options/ServerOptions.h"
#include "rawsocket/Server.h"
#include "replay/Replay.h"
#include "vxi11/Vxi11Server.h"

#include <csignal>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <memory>
#include <string_view>
#include <thread>

namespace {

k2260sim::Server* g_server = nullptr;
k2260sim::Vxi11Server* g_vxi11 = nullptr;

extern "C" void OnStopSignal(int) {
    if (g_server != nullptr) {
        g_server->Stop();
    }
    if (g_vxi11 != nullptr) {
        g_vxi11->Stop();
    }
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
        std::ifstream script(line.replayFile, std::ios::binary);
        if (!script) {
            std::cerr << "k2260-sim: cannot read " << line.replayFile << '\n';
            return 2;
        }
        return k2260sim::Replay(device, script, std::cout, line.server.maxLineLength);
    }
    k2260sim::Server server(line.server, device);
    if (const auto error = server.Listen()) {
        std::cerr << "k2260-sim: " << *error << '\n';
        return 1;
    }
    std::unique_ptr<k2260sim::Vxi11Server> vxi11;
    if (line.server.vxi11Port) {
        vxi11 = std::make_unique<k2260sim::Vxi11Server>(line.server, device);
        if (const auto error = vxi11->Listen()) {
            std::cerr << "k2260-sim: " << *error << '\n';
            return 1;
        }
    }
    g_server = &server;
    g_vxi11 = vxi11.get();
    struct sigaction action {};
    action.sa_handler = OnStopSignal;
    sigemptyset(&action.sa_mask);
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
    std::signal(SIGPIPE, SIG_IGN);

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
    g_server = nullptr;
    g_vxi11 = nullptr;
    return 0;
}
