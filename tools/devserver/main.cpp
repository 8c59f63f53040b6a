// trendsetters-devserver: the local development backend (see DevServer.h).
#include <csignal>
#include <cstdlib>
#include <iostream>
#include <string>
#include <thread>

#include "DevServer.h"

namespace {

// Turns the command line into server options, then runs the server on the main thread until a
// signal or the server itself ends it. Options are read as name and value pairs, and a repeated
// option keeps its last value. SIGINT and SIGTERM are consumed by a separate waiting thread that
// calls Stop(), which makes Run() return. The exit code is 2 for a bad command line, 1 for an
// exception from the server and 0 otherwise.
constexpr const char* kUsage =
    "usage: trendsetters-devserver --port P --content DIR --data DIR [--bundles DIR]\n"
    "                              [--min-client-version V] [--content-version N] [--ab-group G]\n"
    "                              [--identity-key K] [--shift-event-dates SECONDS] [--start-season N]\n"
    "Serves the game's REST protocol on 127.0.0.1 (port 0 picks a free one) and prints its address.\n";

// Accepts a number only when it fills the whole text: "80x" parses as 80 with used = 2 of 3
// characters, so it is refused, though `value` already holds 80. Text without a number or outside
// int's range makes stoi throw, which also gives false.
bool ParseInt(const std::string& text, int& value) {
    try {
        size_t used = 0;
        value = std::stoi(text, &used);
        return used == text.size();
    } catch (const std::exception&) {
        return false;
    }
}

}  // namespace

int main(int argc, char** argv) {
    DevServer::Options options;
    bool haveContent = false;
    bool haveData = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            std::cout << kUsage;
            return 0;
        }
        if (i + 1 >= argc) {
            std::cerr << "missing value after " << arg << "\n" << kUsage;
            return 2;
        }
        // The next argument is taken as the value even when it looks like an option, so "--port
        // --help" ends as a bad port.
        const std::string value = argv[++i];
        bool ok = true;
        if (arg == "--port") {
            ok = ParseInt(value, options.port) && options.port >= 0 && options.port <= 65535;
        } else if (arg == "--content") {
            options.contentDir = value;
            haveContent = true;
        } else if (arg == "--data") {
            options.dataDir = value;
            haveData = true;
        } else if (arg == "--bundles") {
            options.bundlesDir = value;
        } else if (arg == "--min-client-version") {
            options.minClientVersion = value;
        } else if (arg == "--content-version") {
            ok = ParseInt(value, options.contentVersion);
        } else if (arg == "--ab-group") {
            options.abGroup = value;
        } else if (arg == "--identity-key") {
            options.identityKey = value;
        } else if (arg == "--shift-event-dates") {
            int seconds = 0;
            ok = ParseInt(value, seconds);
            options.shiftEventDatesSeconds = seconds;
        } else if (arg == "--start-season") {
            ok = ParseInt(value, options.startSeason) && options.startSeason >= 0;
        } else {
            std::cerr << "unknown option " << arg << "\n" << kUsage;
            return 2;
        }
        if (!ok) {
            std::cerr << "bad value for " << arg << ": " << value << "\n";
            return 2;
        }
    }
    if (!haveContent || !haveData) {
        std::cerr << kUsage;
        return 2;
    }

    // Signals are taken by a thread of their own, which stops the server cleanly.
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    // Must come before the server and the waiter exist: new threads inherit this mask, and a
    // thread left unblocked could take the signal with its default action, killing the process
    // before sigwait sees it.
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);

    try {
        DevServer::Server server(options);
        std::thread waiter([&] {
            int received = 0;
            sigwait(&signals, &received);
            server.Stop();
        });
        server.Run();
        if (waiter.joinable()) {
            pthread_kill(waiter.native_handle(), SIGTERM);  // ends the wait when the server stopped by itself
            waiter.join();
        }
    } catch (const std::exception& e) {
        std::cerr << "trendsetters-devserver: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
