// The C ABI of the component: no C++ type and no exception crosses it.
#include "talvik/component.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <exception>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/fx/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/UIRenderPass.h"
#include "engine/host/Application.h"
#include "engine/host/HostMessages.h"
#include "engine/host/HostPlugin.h"
#include "engine/input/Display.h"
#include "engine/input/Screen.h"
#include "engine/input/InputDevices.h"
#include "engine/input/InputSystem.h"
#include "engine/input/Keyboard.h"
#include "engine/input/Mouse.h"
#include "engine/input/Touches.h"
#include "engine/io/DataFolder.h"
#include "engine/io/PackagedFiles.h"
#include "engine/render/GlShaderLibrary.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/ScreenCapture.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"
#include "src/scenes/Scenes.h"
#include "src/shared/host/DecryptionPlugin.h"
#include "src/shared/host/LocalizationPlugin.h"
#include "src/shared/host/NotificationPlugin.h"
#include "src/shared/util/TLog.h"

namespace Talvik {
const char* ComponentVersion();
}

namespace {

// What the C functions share between calls. It outlives a stop: the clock choices and the input
// hook carry over to the next start.
struct ComponentState {
  bool started = false;
  // A shallow copy, so the host's callbacks and user pointer must stay usable until talvik_stop;
  // the two folder strings are passed on only during talvik_start.
  talvik_config config{};
  int logSink = 0;
  // Non-zero once the input hook is registered. Stop leaves it set, so a restart does not add a
  // second hook that would begin the input frame twice.
  int inputHook = 0;
  // Clocks the host fixed; Time forgets them at stop, so they are applied again at each start.
  bool frameClock = false;
  bool fixedWallClock = false;
  std::int64_t wallClockStart = 0;
};

ComponentState& State() {
  static ComponentState state;
  return state;
}

// The string pointer is borrowed from v.text, so the result is usable only while v lives and stays
// unchanged.
talvik_value ToC(const engine::HostValue& v) {
  talvik_value out{};
  switch (v.type) {
    case engine::HostValue::Type::Void: out.type = TALVIK_VOID; break;
    case engine::HostValue::Type::Null: out.type = TALVIK_NULL; break;
    case engine::HostValue::Type::String: out.type = TALVIK_STRING; out.string = v.text.c_str(); break;
    case engine::HostValue::Type::Int: out.type = TALVIK_INT; out.integer = v.integer; break;
    case engine::HostValue::Type::Float: out.type = TALVIK_FLOAT; out.number = v.number; break;
    case engine::HostValue::Type::Object: out.type = TALVIK_OBJECT; out.object = v.object; break;
  }
  return out;
}

talvik_value_type ToC(engine::HostValue::Type t) {
  engine::HostValue value;
  value.type = t;
  return ToC(value).type;
}

// A string or object tagged as such but with a null pointer becomes Null, and a type number
// outside the enum falls through to Void.
engine::HostValue FromC(const talvik_value& v) {
  switch (v.type) {
    case TALVIK_VOID: return engine::HostValue::Void();
    case TALVIK_NULL: return engine::HostValue::Null();
    case TALVIK_STRING: return v.string ? engine::HostValue::String(v.string) : engine::HostValue::Null();
    case TALVIK_INT: return engine::HostValue::Int(v.integer);
    case TALVIK_FLOAT: return engine::HostValue::Float(v.number);
    case TALVIK_OBJECT: return v.object ? engine::HostValue::Object(v.object) : engine::HostValue::Null();
  }
  return engine::HostValue::Void();
}

// Carries one engine call to the host and back synchronously. The C structs borrow their text from
// call, which outlives the host callback; an unanswered call becomes an exception, thrown only
// after the host has returned.
engine::HostValue CallHost(const engine::HostCall& call) {
  const talvik_config& config = State().config;
  std::vector<talvik_value> args;
  args.reserve(call.args.size());
  // Taken by reference: the C values point into these strings, and a copy made for the loop would
  // be gone before the host reads them.
  for (const auto& a : call.args) args.push_back(ToC(a));
  talvik_call c{call.className.c_str(), call.method.c_str(), call.isStatic ? 1 : 0, call.instance,
                args.empty() ? nullptr : args.data(), static_cast<int32_t>(args.size()), ToC(call.expected)};
  // Zeroed first, so a host that leaves the result untouched counts as not answering, with no
  // error text.
  talvik_call_result result{};
  config.host_call(config.user, &c, &result);
  if (!result.answered) {
    std::string text = "Host did not answer " + call.className + "." + call.method;
    if (result.error) text += ": " + std::string(result.error);
    throw engine::HostCallException(text);
  }
  return FromC(result.value);  // copies any returned text before the host reuses it
}

void LogToHost(engine::LogType type, std::string_view text) {
  const talvik_config& config = State().config;
  if (!config.log) return;
  talvik_log_level level = type == engine::LogType::Error     ? TALVIK_LOG_ERROR
                           : type == engine::LogType::Warning ? TALVIK_LOG_WARNING
                                                              : TALVIK_LOG_INFO;
  // A string_view need not end in a zero byte, which a C string must have.
  std::string line(text);
  config.log(config.user, level, line.c_str());
}

// The render size is the screen size the component sees.
void ResizeDisplay(int32_t width, int32_t height) {
  engine::Graphics::device().SetDisplaySize(width, height);
  engine::Screen::SetSize(width, height, engine::Screen::dpi());
}

// Returns -1 when the component is not started or a side is below 1, 1 when InitDevice reports
// failure, and 0 on success. The screen size is set even when InitDevice returns false.
int StartRendering(const engine::DeviceRequest& request) {
  if (!State().started || request.width < 1 || request.height < 1) return -1;
  bool made = engine::Graphics::InitDevice(request);
  engine::Screen::SetSize(request.width, request.height, engine::Screen::dpi());
  return made ? 0 : 1;
}

void ApplyFrameClock() {
  if (State().frameClock) engine::Time::UseFrameClock();
  else engine::Time::SetClock(nullptr);
}

void ApplyWallClock() {
  if (State().fixedWallClock)
    engine::Time::FixWallClock(std::chrono::system_clock::from_time_t(State().wallClockStart));
  else
    engine::Time::SetWallClock(nullptr);
}

// Keeps exceptions thrown by f from crossing into C: they are logged and dropped. Callers with a
// result preset it to the failure value and change it as the work succeeds, so an early exception
// leaves, for example, -1 in place.
template <class F>
void Guarded(const char* where, F&& f) {
  try {
    f();
  } catch (const std::exception& e) {
    engine::Log::Error(std::string(where) + ": " + e.what());
  } catch (...) {
    engine::Log::Error(std::string(where) + ": unknown error");
  }
}

}  // namespace

extern "C" {

const char* talvik_version(void) { return Talvik::ComponentVersion(); }

// Sets up the engine and enters the first scene; returns 0, or -1 if already started, if a
// required field is null or if a step fails. The order matters: the log sink comes first so that
// setup errors reach the host, and files, host callback, hooks, audio and clocks are in place
// before Runtime::Start is given the first scene.
int talvik_start(const talvik_config* config) {
  auto& s = State();
  if (s.started || !config || !config->packaged_dir || !config->data_dir || !config->host_call) return -1;
  s.config = *config;
  s.logSink = engine::Log::AddSink(&LogToHost);
  int status = -1;
  Guarded("talvik_start", [&] {
    engine::PackagedFiles::Initialise(config->packaged_dir);
    engine::DataFolder::SetRoot(config->data_dir);
    engine::HostPlugin::SetCallback(&CallHost);
    engine::HostMessages::InstallFrameHook();
    engine::Tweens::InstallFrameHook();
    if (!s.inputHook)
      s.inputHook = engine::Runtime::AddPhaseHook(engine::Runtime::Phase::HostMessages, [] { engine::InputSystem::BeginFrame(); });
    engine::GlShaderLibrary::UsePackagedFolder(config->packaged_dir);
    engine::RenderPipeline::Install();
    engine::Canvas::InstallFrameHook();
    engine::UIRenderPass::Install();
    engine::Audio::InitOutput();
    ApplyFrameClock();
    ApplyWallClock();
    Talvik::Scenes::RegisterAll();
    status = engine::Runtime::Start(Talvik::Scenes::FirstSceneName) ? 0 : -1;
  });
  // Set even after a failure, because talvik_stop returns at once unless started is true and would
  // leave the partial setup in place.
  s.started = true;
  if (status != 0) talvik_stop();
  return status;
}

// Only queues the message, whether or not the component is started; talvik_stop clears the queue.
// A null arg is passed on as empty text.
void talvik_send_message(const char* object, const char* method, const char* arg) {
  if (!object || !method) return;
  engine::HostMessages::Enqueue(object, method, arg ? arg : "");
}

// Returns 0 once LoadScene has returned for a registered name; an unknown name is logged and gives
// -1 without LoadScene being called.
int talvik_load_scene(const char* name) {
  if (!State().started || !name) return -1;
  int status = -1;
  Guarded("talvik_load_scene", [&] {
    if (!engine::SceneManager::IsRegistered(name)) {
      engine::Log::Error(std::string("talvik_load_scene: no scene named '") + name + "'");
      return;
    }
    engine::SceneManager::LoadScene(name);
    status = 0;
  });
  return status;
}

void talvik_frame(float dt) {
  if (!State().started) return;
  Guarded("talvik_frame", [&] { engine::Runtime::Frame(dt); });
}

void talvik_frame_unseen(float dt) {
  if (!State().started) return;
  Guarded("talvik_frame_unseen", [&] {
    // Drawn again after the frame however it ends; the device is only replaced between frames.
    struct Unseen {
      Unseen() { engine::Graphics::device().SetDrawsDisplays(false); }
      ~Unseen() { engine::Graphics::device().SetDrawsDisplays(true); }
    } unseen;
    engine::Runtime::Frame(dt);
  });
}

// Does not need a started component. The screen is handed the size as given, while the device is
// resized only for positive sides.
void talvik_set_screen(int32_t width, int32_t height, float dpi) {
  engine::Screen::SetSize(width, height, dpi);
  if (width > 0 && height > 0) engine::Graphics::device().SetDisplaySize(width, height);
}

int talvik_render_offscreen(int32_t width, int32_t height) {
  int status = -1;
  Guarded("talvik_render_offscreen", [&] {
    engine::DeviceRequest request;
    request.kind = engine::DeviceKind::GlHeadless;
    request.width = width;
    request.height = height;
    status = StartRendering(request);
  });
  return status;
}

// Asks for a device on the host's own GL context; the framebuffer and texture names travel to it
// in the request. Result codes are those of StartRendering, with -1 for an exception too.
int talvik_render_host_context(int32_t width, int32_t height, uint32_t framebuffer, uint32_t texture) {
  int status = -1;
  Guarded("talvik_render_host_context", [&] {
    engine::DeviceRequest request;
    request.kind = engine::DeviceKind::GlHostContext;
    request.width = width;
    request.height = height;
    request.hostFramebuffer = framebuffer;
    request.hostTexture = texture;
    status = StartRendering(request);
  });
  return status;
}

void talvik_render_resize(int32_t width, int32_t height) {
  if (!State().started || width < 1 || height < 1) return;
  Guarded("talvik_render_resize", [&] { ResizeDisplay(width, height); });
}

int32_t talvik_read_frame(uint8_t* pixels, int32_t capacity, int32_t* width, int32_t* height) {
  return talvik_read_display_frame(0, pixels, capacity, width, height);
}

// Can be called twice: with null pixels it returns the byte count and fills width and height, then
// with a large enough buffer it copies. A 1920 x 1080 display needs 1920 * 1080 * 4 = 8294400
// bytes. A buffer that is too small gets nothing, but the needed size is still returned.
int32_t talvik_read_display_frame(int32_t display, uint8_t* pixels, int32_t capacity, int32_t* width, int32_t* height) {
  if (!State().started || display < 0 || display >= engine::RenderDevice::MaxDisplays) return -1;
  int32_t needed = -1;
  Guarded("talvik_read_frame", [&] {
    std::vector<std::uint8_t> rgba;
    int w = 0, h = 0;
    if (!engine::Graphics::device().ReadDisplayPixels(display, rgba, w, h)) return;
    if (width) *width = w;
    if (height) *height = h;
    // Computed in 64 bits because the product can pass the int32 return type: 23170 x 23170 gives
    // 2147395600 and fits, 23171 x 23171 does not and returns -1.
    std::int64_t bytes = static_cast<std::int64_t>(w) * h * 4;
    if (bytes > INT32_MAX) return;
    needed = static_cast<int32_t>(bytes);
    if (!pixels || capacity < needed) return;
    // GL rows come bottom first; hosts get image order.
    for (int y = 0; y < h; ++y)
      std::memcpy(pixels + static_cast<std::size_t>(y) * w * 4, rgba.data() + static_cast<std::size_t>(h - 1 - y) * w * 4,
                  static_cast<std::size_t>(w) * 4);
  });
  return needed;
}

int talvik_save_display_png(int32_t display, const char* path) {
  if (!State().started || !path || !*path || display < 0 || display >= engine::RenderDevice::MaxDisplays) return -1;
  int status = -1;
  Guarded("talvik_save_display_png", [&] {
    if (engine::ScreenCapture::SaveDisplay(display, path)) status = 0;
  });
  return status;
}

int talvik_save_texture_png(const char* name, const char* path) {
  if (!State().started || !name || !*name || !path || !*path) return -1;
  int status = -1;
  Guarded("talvik_save_texture_png", [&] {
    std::shared_ptr<engine::Texture> texture = engine::Shader::GetGlobalTexture(std::string_view(name));
    if (!texture) {
      engine::Log::Error(std::string("talvik_save_texture_png: no global texture named '") + name + "'");
      return;
    }
    if (engine::ScreenCapture::SaveTexture(texture.get(), path)) status = 0;
  });
  return status;
}

void talvik_set_external_display(int32_t width, int32_t height) {
  if (!State().started) return;
  Guarded("talvik_set_external_display", [&] {
    if (width < 1 || height < 1) {
      engine::Display::SetConnected({});
      return;
    }
    engine::Display external;
    external.systemWidth = width;
    external.systemHeight = height;
    engine::Display::SetConnected({external});
  });
}

int talvik_save_frame_png(const char* path) {
  if (!State().started || !path || !*path) return -1;
  int status = -1;
  Guarded("talvik_save_frame_png", [&] {
    if (engine::ScreenCapture::SaveRenderTexture(nullptr, path)) status = 0;
  });
  return status;
}

// The range check comes before the cast to TouchPhase, which relies on both enums having the same
// numbering; NaN or infinite positions are dropped.
void talvik_touch(int32_t id, talvik_touch_phase phase, float x, float y) {
  if (phase < TALVIK_TOUCH_BEGAN || phase > TALVIK_TOUCH_CANCELLED || !std::isfinite(x) || !std::isfinite(y)) return;
  engine::Touches::Feed(id, static_cast<engine::TouchPhase>(phase), engine::Vector2(x, y));
}

void talvik_set_touchscreen(int32_t present) { engine::InputDevices::SetTouchscreenPresent(present != 0); }

int32_t talvik_full_screen(void) { return engine::Screen::fullScreen() ? 1 : 0; }

void talvik_mouse_move(float x, float y) { engine::Mouse::FeedPosition(engine::Vector2(x, y)); }
void talvik_mouse_button(int32_t button, int32_t down) { engine::Mouse::FeedButton(button, down != 0); }
void talvik_mouse_scroll(float dx, float dy) { engine::Mouse::FeedScroll(engine::Vector2(dx, dy)); }

// Spot checks that the ABI key numbers match KeyCode, since talvik_key_event casts without a
// table. A key inserted in KeyCode before one of these shifts it and stops the build.
static_assert(static_cast<int>(engine::KeyCode::Alpha0) == TALVIK_KEY_0 && static_cast<int>(engine::KeyCode::A) == TALVIK_KEY_A &&
              static_cast<int>(engine::KeyCode::LeftAlt) == TALVIK_KEY_LEFT_ALT &&
              static_cast<int>(engine::KeyCode::Return) == TALVIK_KEY_RETURN);

void talvik_key_event(int32_t key, int32_t down) {
  // The ABI numbers are the engine's key order.
  if (key < 0 || key >= static_cast<int32_t>(engine::KeyCode::Count)) return;
  engine::Keyboard::Feed(static_cast<engine::KeyCode>(key), down != 0);
}

void talvik_set_application_focus(int32_t has_focus) {
  if (!State().started) return;
  Guarded("talvik_set_application_focus", [&] { engine::Runtime::SendApplicationFocus(has_focus != 0); });
}

// Pins both ends of the range, whose numbers talvik_set_logging_level casts directly.
static_assert(static_cast<int>(Talvik::Shared::LoggingLevel::Off) == TALVIK_LOGGING_OFF &&
              static_cast<int>(Talvik::Shared::LoggingLevel::Verbose) == TALVIK_LOGGING_VERBOSE);

void talvik_set_logging_level(int32_t level) {
  if (level < TALVIK_LOGGING_OFF || level > TALVIK_LOGGING_VERBOSE) return;
  Talvik::Shared::TLog::SetActiveLevel(static_cast<Talvik::Shared::LoggingLevel>(level));
}

void talvik_set_frame_clock(int32_t frame_time) {
  State().frameClock = frame_time != 0;
  if (State().started) ApplyFrameClock();
}

// The choice is stored at any time but applied at once only while running; otherwise it waits for
// talvik_start. unix_seconds has no effect when fixed is 0.
void talvik_set_wall_clock(int32_t fixed, int64_t unix_seconds) {
  State().fixedWallClock = fixed != 0;
  State().wallClockStart = unix_seconds;
  if (State().started) ApplyWallClock();
}

// Whole seconds: the fraction is cut off, so 12.9 is reported as 12.
int64_t talvik_wall_clock(void) {
  return std::chrono::duration_cast<std::chrono::seconds>(engine::Time::now().time_since_epoch()).count();
}

// The lambda keeps copies of both pointers, so user must stay valid until another opener or null
// is set. The host should copy the url text if it needs it after the callback returns.
void talvik_set_url_opener(talvik_open_url_fn open_url, void* user) {
  if (!open_url) {
    engine::Application::SetUrlOpener(nullptr);
    return;
  }
  engine::Application::SetUrlOpener([open_url, user](const std::string& url) { open_url(user, url.c_str()); });
}

// Undoes talvik_start; a second call does nothing. The runtime shuts down first, while the device,
// files and host callback are still in place, and temporary textures are released before the
// device is dropped.
void talvik_stop(void) {
  auto& s = State();
  if (!s.started) return;
  Guarded("talvik_stop", [&] {
    engine::Runtime::Shutdown();
    engine::UIRenderPass::Uninstall();
    engine::RenderPipeline::Uninstall();
    engine::RenderTexture::ReleaseAllTemporaries();
    engine::RenderSettings::Reset();
    engine::Graphics::SetDevice(nullptr);
    engine::Audio::SetDevice(nullptr);
    engine::HostMessages::Clear();
    engine::InputSystem::Clear();
    engine::Display::SetConnected({});
    engine::Tweens::Clear();
    engine::PointerInput::Clear();
    Talvik::Shared::NotificationPlugin::Reset();
    Talvik::Shared::DecryptionPlugin::Reset();
    Talvik::Shared::LocalizationPlugin::Reset();
    engine::PackagedFiles::Shutdown();
    engine::Time::Reset();
  });
  // Outside the guard so that these lines run even if a step above throws. The sink is removed
  // only after the guarded block, so teardown errors still reach the host.
  engine::HostPlugin::SetCallback(nullptr);
  engine::Log::RemoveSink(s.logSink);
  s.logSink = 0;
  s.started = false;
}

}  // extern "C"
