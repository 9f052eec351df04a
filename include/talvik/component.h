/*
 * The C ABI through which a host application embeds the component.
 *
 * One component per process. Every function except talvik_send_message must be called on
 * the thread that called talvik_start (the component's main thread). No C++ types cross it.
 *
 * Outgoing calls: the component reaches the host's plug-in classes (Java classes in an
 * Android host) through the single talvik_host_call_fn the host registers: a static method
 * of a class (is_static = 1, instance = 0), a method of an object the host handed out
 * (is_static = 0, instance = its handle) or a constructor (method "<init>"). The host fills
 * *result; strings it returns must stay valid until the callback is called again.
 */
#ifndef TALVIK_COMPONENT_H
#define TALVIK_COMPONENT_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

#if defined(TALVIK_BUILDING_LIBRARY)
#define TALVIK_API __attribute__((visibility("default")))
#else
#define TALVIK_API
#endif

typedef enum talvik_value_type {
  TALVIK_VOID = 0,
  TALVIK_NULL = 1,
  TALVIK_STRING = 2,
  TALVIK_INT = 3,
  TALVIK_FLOAT = 4,
  TALVIK_OBJECT = 5
} talvik_value_type;

typedef struct talvik_value {
  talvik_value_type type;
  const char* string; /* TALVIK_STRING: UTF-8, NUL-terminated */
  int32_t integer;    /* TALVIK_INT */
  float number;       /* TALVIK_FLOAT */
  int64_t object;     /* TALVIK_OBJECT: host handle, never 0 */
} talvik_value;

typedef struct talvik_call {
  const char* class_name; /* e.g. "com.talvik.unity.apps.golf.NotificationUnityPlugin" */
  const char* method;     /* e.g. "getInstance", "postNotificationNoValue", "<init>" */
  int32_t is_static;
  int64_t instance;
  const talvik_value* args;
  int32_t arg_count;
  talvik_value_type expected; /* the result type the component expects */
} talvik_call;

typedef struct talvik_call_result {
  int32_t answered;    /* 0: the host has no such class or method */
  talvik_value value;  /* the returned value (type TALVIK_VOID for void methods) */
  const char* error;   /* optional text when not answered or the call failed */
} talvik_call_result;

typedef void (*talvik_host_call_fn)(void* user, const talvik_call* call, talvik_call_result* result);

typedef enum talvik_log_level { TALVIK_LOG_INFO = 0, TALVIK_LOG_WARNING = 1, TALVIK_LOG_ERROR = 2 } talvik_log_level;
typedef void (*talvik_log_fn)(void* user, talvik_log_level level, const char* line);

typedef struct talvik_config {
  const char* packaged_dir;      /* read-only packaged files of the app */
  const char* data_dir;          /* writable per-app folder */
  talvik_host_call_fn host_call; /* outgoing plug-in calls */
  talvik_log_fn log;             /* every line of the component's log; may be NULL */
  void* user;                    /* passed back to both callbacks */
} talvik_config;

typedef enum talvik_touch_phase {
  TALVIK_TOUCH_BEGAN = 0,
  TALVIK_TOUCH_MOVED = 1,
  TALVIK_TOUCH_STATIONARY = 2,
  TALVIK_TOUCH_ENDED = 3,
  TALVIK_TOUCH_CANCELLED = 4
} talvik_touch_phase;

TALVIK_API const char* talvik_version(void);

/* Loads the first scene and runs the start-up steps. Returns 0 on success. */
TALVIK_API int talvik_start(const talvik_config* config);

/* Queues a message to the named object; safe from any thread. Delivered at the start of the
 * next frame. arg may be NULL (treated as empty). An arg longer than 1 MiB (1048576 bytes) is
 * refused: not queued, with an error line in the log naming the object and method. */
TALVIK_API void talvik_send_message(const char* object, const char* method, const char* arg);

/* Queues the load of the named scene, done at the end of the next frame like any scene load.
 * Returns 0 when queued, -1 for an unknown name (logged) or before talvik_start. */
TALVIK_API int talvik_load_scene(const char* name);

/* Runs one frame that advances time by dt seconds. */
TALVIK_API void talvik_frame(float dt);

/* Runs one frame as talvik_frame does, for a host that will not show it (one that shows only
 * some frames, as a test taking pictures of a run does): the frame's updates, input, cameras
 * rendering into textures, compute kernels and read-backs are those of talvik_frame, but nothing
 * is drawn onto the displays. They keep the last drawn frame (what talvik_read_frame reads),
 * a host context's framebuffer or texture is left alone, and the GPU frame time stays the last
 * drawn frame's. The frame before a picture is read must be a talvik_frame; a host that shows
 * every frame calls talvik_frame only. */
TALVIK_API void talvik_frame_unseen(float dt);

/* Screen of the device: size in pixels and dots per inch (<= 0: unknown). */
TALVIK_API void talvik_set_screen(int32_t width, int32_t height, float dpi);

/* Whether the device has a touchscreen (1, the default) or not (0, a desktop): the component
 * reads mouse and keys in place of touches where it has no touchscreen. May be called before
 * talvik_start and holds until changed. */
TALVIK_API void talvik_set_touchscreen(int32_t present);

/* Whether the component asks for full screen (1, the default) or has left it (0). */
TALVIK_API int32_t talvik_full_screen(void);

/* One touch update in screen pixels, origin bottom-left. */
TALVIK_API void talvik_touch(int32_t id, talvik_touch_phase phase, float x, float y);

/* The desktop window's mouse: position in pixels (origin bottom-left), buttons 0 left,
 * 1 right, 2 middle, wheel steps. */
TALVIK_API void talvik_mouse_move(float x, float y);
TALVIK_API void talvik_mouse_button(int32_t button, int32_t down);
TALVIK_API void talvik_mouse_scroll(float dx, float dy);

typedef enum talvik_key {
  TALVIK_KEY_SPACE = 0,
  TALVIK_KEY_0 = 1, /* TALVIK_KEY_0 + n for digit n */
  TALVIK_KEY_A = 11,
  TALVIK_KEY_D = 12,
  TALVIK_KEY_E = 13,
  TALVIK_KEY_Q = 14,
  TALVIK_KEY_R = 15,
  TALVIK_KEY_S = 16,
  TALVIK_KEY_W = 17,
  TALVIK_KEY_LEFT_ALT = 18,
  TALVIK_KEY_RIGHT_ALT = 19,
  TALVIK_KEY_LEFT_CTRL = 20,
  TALVIK_KEY_RIGHT_CTRL = 21,
  TALVIK_KEY_LEFT_SHIFT = 22,
  TALVIK_KEY_RIGHT_SHIFT = 23,
  TALVIK_KEY_ESCAPE = 24,
  TALVIK_KEY_RETURN = 25
} talvik_key;

/* A key went down (down = 1) or up; unknown keys are ignored. */
TALVIK_API void talvik_key_event(int32_t key, int32_t down);

TALVIK_API void talvik_set_application_focus(int32_t has_focus);

/* The component's own logging level (its leveled front of the log): off drops even its errors
 * and warnings, debug (the default) passes errors and warnings, status adds its status lines,
 * verbose adds its info lines. Lines of the engine itself always pass. May be called before
 * talvik_start; an unknown level is ignored. */
typedef enum talvik_logging_level {
  TALVIK_LOGGING_OFF = 0,
  TALVIK_LOGGING_DEBUG = 1,
  TALVIK_LOGGING_STATUS = 2,
  TALVIK_LOGGING_VERBOSE = 3
} talvik_logging_level;
TALVIK_API void talvik_set_logging_level(int32_t level);

/* Reproducible clocks; both may be called before talvik_start and hold until changed.
 * frame_time = 1: real time (what throttled and real-time behaviour reads) advances by exactly
 * each frame's dt instead of following the system's steady clock; 0: the steady clock. */
TALVIK_API void talvik_set_frame_clock(int32_t frame_time);
/* The wall clock (the date and time that name files and date reports; local times use the
 * process's time zone, TZ). fixed = 1: it reads unix_seconds (seconds since 1970-01-01 UTC)
 * and holds still there; fixed = 0: the system clock. */
TALVIK_API void talvik_set_wall_clock(int32_t fixed, int64_t unix_seconds);
/* The wall clock as the component reads it now, in seconds since 1970-01-01 UTC. */
TALVIK_API int64_t talvik_wall_clock(void);

/* Opening a URL (a mail link, a web page) is the host's job: the component calls open_url with
 * the URL (UTF-8) and user on its main thread. Without an opener the request is logged and
 * dropped. May be called before talvik_start; NULL removes the opener. */
typedef void (*talvik_open_url_fn)(void* user, const char* url);
TALVIK_API void talvik_set_url_opener(talvik_open_url_fn open_url, void* user);

/*
 * Showing the picture. Until one of the two render calls succeeds the component renders with
 * its null device: nothing is drawn, everything else works and frames read back black.
 * Rendering happens inside talvik_frame, after the frame's updates.
 */

/* The component makes an offscreen OpenGL context of its own (no window) and renders every
 * frame at width x height; talvik_read_frame gives the last one. Returns 0 when OpenGL is used,
 * 1 when no context could be made (the null device is used, with one warning in the log),
 * -1 before talvik_start or for a size below 1. */
TALVIK_API int talvik_render_offscreen(int32_t width, int32_t height);

/* The host's OpenGL context (3.3 core or later) is current on the main thread now, at every
 * talvik_frame and at talvik_stop. The component draws each frame at width x height into the
 * host's framebuffer object `framebuffer` (0: the default framebuffer) or, when `texture` is not
 * 0, into that GL_TEXTURE_2D of the host's, and restores the host's framebuffer binding after.
 * Returns 0 when the context is used, 1 when it is unusable (null device), -1 as above. */
TALVIK_API int talvik_render_host_context(int32_t width, int32_t height, uint32_t framebuffer, uint32_t texture);

/* A new picture size (rotation, resize); the screen size follows. */
TALVIK_API void talvik_render_resize(int32_t width, int32_t height);

/* Copies the last frame as RGBA bytes, top row first, into pixels when capacity (bytes) is large
 * enough, and sets *width and *height (either may be NULL). Returns the bytes the frame needs
 * (width * height * 4), whether or not it copied; -1 before talvik_start. */
TALVIK_API int32_t talvik_read_frame(uint8_t* pixels, int32_t capacity, int32_t* width, int32_t* height);

/* Writes the last frame as a PNG file at path. Returns 0 on success, -1 otherwise (logged). */
TALVIK_API int talvik_save_frame_png(const char* path);

/* Several displays: display 0 is the picture above; display 1 (the external display) is
 * connected with its own size in pixels, or disconnected with a size below 1. A connected display
 * renders at the size the component picks for it (cameras and canvases aimed at it). */
TALVIK_API void talvik_set_external_display(int32_t width, int32_t height);
/* As talvik_read_frame and talvik_save_frame_png for one display; display 0 is the same as those.
 * -1 for a display that is not connected or not rendered yet. */
TALVIK_API int32_t talvik_read_display_frame(int32_t display, uint8_t* pixels, int32_t capacity, int32_t* width,
                                             int32_t* height);
TALVIK_API int talvik_save_display_png(int32_t display, const char* path);
/* Writes the global shader texture of that name (e.g. a map the component renders for its
 * shaders) as a PNG file at path, as it stands after the last frame. Render textures are read as
 * 8-bit RGBA: each float or half channel clamped to 0..1 and scaled to 0..255 (a signed value
 * below 0 reads 0); channels the format lacks read 0, alpha 255. Returns 0 on success, -1 for
 * no such texture, a texture that cannot be read or a file error (logged). */
TALVIK_API int talvik_save_texture_png(const char* name, const char* path);

/* Destroys every object and releases the component. talvik_start may be called again. */
TALVIK_API void talvik_stop(void);

#ifdef __cplusplus
}
#endif

#endif
