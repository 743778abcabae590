// Start-up as the user sees it: from starting the process to its main window
// being mapped on a virtual X display, for the tool and for two reference
// programs built in the same tree, and the ratios of the medians to the
// first: a minimal Qt Widgets window, and a Qt Widgets program that shows
// only what the tool shows at start (a painted splash, then the widgets
// visible in the main window, and as many message boxes before it as the
// tool showed), the floor of any program that starts as the tool does.
//
//   bench_startup_mapped [rounds] [program] [access-file]
//
// `program` replaces the tool built here (an earlier build, to compare; "-"
// keeps it). With `access-file`, the settings store remembers that Access
// file as the project's source, so the load handler reads it.
// A dialog the program shows before its main window (the load handler's
// messages about the remembered file) is answered at once, as a user's
// closing it would; the time to the main window then includes the program's
// work for those dialogs but no waiting for a user.
// Starts its own Xvfb (it must be installed) and gives the tool a private
// config and program folder; a first, unmeasured run of each program fills
// the caches and the program folder.
#include "platform/Settings.h"

#include <xcb/xcb.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

std::filesystem::path here() {
    return std::filesystem::read_symlink("/proc/self/exe").parent_path();
}

pid_t spawn(const std::vector<std::string>& args, const std::vector<std::string>& env) {
    std::vector<char*> argv;
    for (const auto& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    std::vector<char*> envp;
    for (const auto& e : env)
        envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), envp.data()) != 0) {
        std::perror(args[0].c_str());
        std::exit(2);
    }
    return pid;
}

// Xvfb on a free display, connected to; returns the connection.
xcb_connection_t* startXvfb(pid_t& pid, std::string& name) {
    for (int display = 90; display < 200; ++display) {
        if (std::filesystem::exists("/tmp/.X" + std::to_string(display) + "-lock"))
            continue;
        name = ":" + std::to_string(display);
        const char* args[] = {"/usr/bin/Xvfb", name.c_str(), "-screen", "0",
                              "1600x1200x24",  "-nolisten",  "tcp",     nullptr};
        if (posix_spawn(&pid, args[0], nullptr, nullptr, const_cast<char**>(args), environ) != 0) {
            std::fprintf(stderr, "cannot start Xvfb (install the xvfb package)\n");
            std::exit(2);
        }
        for (int tries = 0; tries < 100; ++tries) {
            usleep(50000);
            if (waitpid(pid, nullptr, WNOHANG) == pid)
                break; // the display was taken after all
            xcb_connection_t* c = xcb_connect(name.c_str(), nullptr);
            if (!xcb_connection_has_error(c))
                return c;
            xcb_disconnect(c);
        }
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
    }
    std::fprintf(stderr, "Xvfb did not start\n");
    std::exit(2);
}

std::string windowName(xcb_connection_t* c, xcb_window_t w) {
    auto cookie = xcb_get_property(c, 0, w, XCB_ATOM_WM_NAME, XCB_GET_PROPERTY_TYPE_ANY, 0, 256);
    xcb_get_property_reply_t* reply = xcb_get_property_reply(c, cookie, nullptr);
    std::string name;
    if (reply) {
        name.assign(static_cast<const char*>(xcb_get_property_value(reply)),
                    static_cast<std::size_t>(xcb_get_property_value_length(reply)));
        std::free(reply);
    }
    return name;
}

struct Run {
    double wall; // ms from start to the mapping
    double cpu;  // ms of processor time the program had used by then
    int dialogs; // dialogs answered before it
};

xcb_atom_t atom(xcb_connection_t* c, const char* name) {
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
        c, xcb_intern_atom(c, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr);
    const xcb_atom_t a = reply ? reply->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
    std::free(reply);
    return a;
}

// Whether the window says it is a dialog (a message box is one; the splash
// and the main window are not).
bool isDialog(xcb_connection_t* c, xcb_window_t w) {
    static const xcb_atom_t type = atom(c, "_NET_WM_WINDOW_TYPE");
    static const xcb_atom_t dialog = atom(c, "_NET_WM_WINDOW_TYPE_DIALOG");
    auto cookie = xcb_get_property(c, 0, w, type, XCB_ATOM_ATOM, 0, 32);
    xcb_get_property_reply_t* reply = xcb_get_property_reply(c, cookie, nullptr);
    bool found = false;
    if (reply) {
        const auto* types = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply));
        const int n = xcb_get_property_value_length(reply) / 4;
        found = std::find(types, types + n, dialog) != types + n;
        std::free(reply);
    }
    return found;
}

// Asks the window to close, as its close box does.
void closeWindow(xcb_connection_t* c, xcb_window_t w) {
    static const xcb_atom_t protocols = atom(c, "WM_PROTOCOLS");
    static const xcb_atom_t deleteWindow = atom(c, "WM_DELETE_WINDOW");
    xcb_client_message_event_t ev{};
    ev.response_type = XCB_CLIENT_MESSAGE;
    ev.format = 32;
    ev.window = w;
    ev.type = protocols;
    ev.data.data32[0] = deleteWindow;
    ev.data.data32[1] = XCB_CURRENT_TIME;
    xcb_send_event(c, 0, w, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&ev));
    xcb_flush(c);
}

// From starting the program to the mapping of a top-level window whose title
// starts with `title` and ends with `ending` (a message box of the tool has
// its title too); nothing on a time-out. The processor time is less
// disturbed by other work on the machine than the wall time.
std::optional<Run> timeToMap(xcb_connection_t* c, const std::vector<std::string>& args,
                             const std::vector<std::string>& env, const std::string& title,
                             const std::string& ending) {
    const auto start = Clock::now();
    const pid_t pid = spawn(args, env);
    std::optional<double> ms;
    int dialogs = 0;
    const int fd = xcb_get_file_descriptor(c);
    while (!ms && Clock::now() - start < std::chrono::seconds(20)) {
        xcb_generic_event_t* e = xcb_poll_for_event(c);
        if (!e) {
            fd_set set;
            FD_ZERO(&set);
            FD_SET(fd, &set);
            timeval tv{0, 20000};
            select(fd + 1, &set, nullptr, nullptr, &tv);
            continue;
        }
        if ((e->response_type & 0x7f) == XCB_MAP_NOTIFY) {
            const auto now = Clock::now();
            auto* map = reinterpret_cast<xcb_map_notify_event_t*>(e);
            const std::string name = windowName(c, map->window);
            if (name.rfind(title, 0) == 0 && name.size() >= ending.size() &&
                name.compare(name.size() - ending.size(), ending.size(), ending) == 0) {
                ms = std::chrono::duration<double, std::milli>(now - start).count();
            } else if (isDialog(c, map->window)) {
                closeWindow(c, map->window);
                ++dialogs;
            }
        }
        std::free(e);
    }
    kill(pid, SIGKILL);
    rusage usage{};
    wait4(pid, nullptr, 0, &usage);
    const auto msOf = [](const timeval& t) { return t.tv_sec * 1000.0 + t.tv_usec / 1000.0; };
    std::optional<Run> run;
    if (ms)
        run = Run{*ms, msOf(usage.ru_utime) + msOf(usage.ru_stime), dialogs};
    // Events of the ended program.
    xcb_flush(c);
    while (xcb_generic_event_t* e = xcb_poll_for_event(c))
        std::free(e);
    return run;
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

} // namespace

int main(int argc, char** argv) {
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 15;
    const std::filesystem::path bin = here();
    const std::filesystem::path tool =
        argc > 2 && std::string(argv[2]) != "-" ? std::filesystem::path(argv[2]) : bin / "vorn";
    const std::filesystem::path minimal = bin / "bench_minimal_window";
    const std::filesystem::path splashFirst = bin / "bench_splash_first_window";

    char dirTemplate[] = "/tmp/vorn-startup-XXXXXX";
    const std::filesystem::path home = mkdtemp(dirTemplate);

    pid_t xvfb = 0;
    std::string displayName;
    xcb_connection_t* c = startXvfb(xvfb, displayName);
    xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(c, screen->root, XCB_CW_EVENT_MASK, &mask);
    xcb_flush(c);

    if (argc > 3) {
        // Written by the tool's own settings code into the private config,
        // so that the file is the one the tool reads, whatever its version.
        setenv("XDG_CONFIG_HOME", (home / "config").c_str(), 1);
        platform::SaveAppSetting(
            QStringLiteral("eFilename"),
            QString::fromStdString(std::filesystem::absolute(argv[3]).string()));
        platform::SaveAppSetting(QStringLiteral("eConveretAccessdatabaseRadio"),
                                 QStringLiteral("True"));
    }

    std::vector<std::string> env = {
        "DISPLAY=" + displayName,
        "QT_QPA_PLATFORM=xcb",
        "HOME=" + home.string(),
        "XDG_CONFIG_HOME=" + (home / "config").string(),
        "XDG_DATA_HOME=" + (home / "data").string(),
        "XDG_RUNTIME_DIR=" + home.string(),
        "VORN_HOME=" + (home / "program").string(),
    };
    for (const char* keep : {"PATH", "LANG", "XDG_DATA_DIRS"})
        if (const char* v = std::getenv(keep))
            env.push_back(std::string(keep) + "=" + v);

    struct Program {
        const char* label;
        std::vector<std::string> args;
        std::string title;
        std::string ending;
        std::vector<double> wall;
        std::vector<double> cpu;
        int dialogs = 0;
    };
    Program programs[] = {
        {"minimal Qt window", {minimal.string()}, "Minimal window", "", {}, {}, 0},
        {"splash-first floor", {splashFirst.string()}, "Splash-first window", "", {}, {}, 0},
        {"vorn main window", {tool.string()}, "VORN ", " Ordwell", {}, {}, 0}};
    Program& measured = programs[2];
    const auto warmUp = [&](Program& p) {
        const auto run = timeToMap(c, p.args, env, p.title, p.ending);
        if (!run)
            std::fprintf(stderr, "%s: no window mapped\n", p.label);
        return run;
    };
    // The floor shows as many message boxes as the tool did.
    const auto toolRun = warmUp(measured);
    if (!toolRun)
        return 1;
    programs[1].args.push_back(std::to_string(toolRun->dialogs));
    if (!warmUp(programs[0]) || !warmUp(programs[1]))
        return 1;
    for (int r = 0; r < rounds; ++r)
        for (auto& p : programs)
            if (auto run = timeToMap(c, p.args, env, p.title, p.ending)) {
                p.wall.push_back(run->wall);
                p.cpu.push_back(run->cpu);
                p.dialogs = std::max(p.dialogs, run->dialogs);
            }

    std::printf("process start to main window mapped, median of %d runs (Xvfb %s)\n", rounds,
                displayName.c_str());
    const auto least = [](const std::vector<double>& v) {
        return *std::min_element(v.begin(), v.end());
    };
    std::printf("  %-20s %9s %9s %9s\n", "", "wall ms", "least", "cpu ms");
    for (const auto& p : programs)
        std::printf("  %-20s %9.1f %9.1f %9.1f\n", p.label, median(p.wall), least(p.wall),
                    median(p.cpu));
    if (measured.dialogs > 0)
        std::printf("  (%d dialog(s) before the main window, each answered when mapped)\n",
                    measured.dialogs);
    const Program& reference = programs[0];
    for (const Program* p : {&programs[1], &measured})
        std::printf("  %-20s %9.2f %9.2f %9.2f\n",
                    (std::string("ratio, ") + (p == &measured ? "vorn" : "floor")).c_str(),
                    median(p->wall) / median(reference.wall),
                    least(p->wall) / least(reference.wall), median(p->cpu) / median(reference.cpu));

    xcb_disconnect(c);
    kill(xvfb, SIGTERM);
    waitpid(xvfb, nullptr, 0);
    std::filesystem::remove_all(home);
    return 0;
}
