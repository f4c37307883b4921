// How long a program takes to map a window: starts the command given, and waits on the X
// server for the first top-level window it maps (MapNotify on the root), as a user sees it
// appear, or with --title the first whose title (_NET_WM_NAME) is that text. Prints the
// milliseconds from just before exec to that event, then ends the program. The same probe
// times the program and a Qt program showing one label (bench/first-window).
//   first_window_probe [--title <text>] <command> [arguments...]
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

namespace {

std::string Title(xcb_connection_t* x, xcb_window_t window) {
  const auto atom = [&](const char* name) {
    const std::unique_ptr<xcb_intern_atom_reply_t, decltype(&free)> reply(
        xcb_intern_atom_reply(x, xcb_intern_atom(x, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr), free);
    return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
  };
  const std::unique_ptr<xcb_get_property_reply_t, decltype(&free)> reply(
      xcb_get_property_reply(x, xcb_get_property(x, 0, window, atom("_NET_WM_NAME"), atom("UTF8_STRING"), 0, 1024),
                             nullptr),
      free);
  if (!reply) return {};
  return std::string(static_cast<const char*>(xcb_get_property_value(reply.get())),
                     static_cast<size_t>(xcb_get_property_value_length(reply.get())));
}

}  // namespace

int main(int argc, char** argv) {
  const char* title = nullptr;
  if (argc > 2 && std::strcmp(argv[1], "--title") == 0) {
    title = argv[2];
    argv += 2;
    argc -= 2;
  }
  if (argc < 2) {
    std::fprintf(stderr, "usage: first_window_probe [--title <text>] <command> [arguments...]\n");
    return 2;
  }
  xcb_connection_t* x = xcb_connect(nullptr, nullptr);
  if (xcb_connection_has_error(x)) {
    std::fprintf(stderr, "first_window_probe: no X display\n");
    return 2;
  }
  const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(x)).data->root;
  const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
  xcb_change_window_attributes(x, root, XCB_CW_EVENT_MASK, &mask);
  xcb_flush(x);
  // The selection is in force before the program can map anything.
  free(xcb_get_input_focus_reply(x, xcb_get_input_focus(x), nullptr));

  const auto start = std::chrono::steady_clock::now();
  const pid_t child = fork();
  if (child == 0) {
    execvp(argv[1], argv + 1);
    _exit(127);
  }
  double ms = -1;
  while (xcb_generic_event_t* event = xcb_wait_for_event(x)) {
    const std::unique_ptr<xcb_generic_event_t, decltype(&free)> owned(event, free);
    if ((event->response_type & 0x7F) != XCB_MAP_NOTIFY) continue;
    const auto* map = reinterpret_cast<xcb_map_notify_event_t*>(event);
    if (map->event != root || (title && Title(x, map->window) != title)) continue;
    ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    break;
  }
  kill(child, SIGKILL);
  waitpid(child, nullptr, 0);
  xcb_disconnect(x);
  if (ms < 0) return 1;
  std::printf("%.2f\n", ms);
  return 0;
}
