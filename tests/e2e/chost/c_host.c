/* A host written in plain C against include/talvik/component.h alone: starts the
 * component, asks for offscreen rendering, runs frames, reads the picture back
 * and saves it, resizes, and stops. Arguments: DATA_DIR PNG_PATH. */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "talvik/component.h"

static int failures = 0;
static int checks = 0;

/* Counts the check and carries on after a failure, so one run reports them all. The do/while makes
   it a single statement, usable under an if without braces. */
#define CHECK(cond)                                              \
  do {                                                           \
    ++checks;                                                    \
    if (!(cond)) {                                               \
      ++failures;                                                \
      fprintf(stderr, "c_host.c:%d: failed: %s\n", __LINE__, #cond); \
    }                                                            \
  } while (0)

static int64_t next_handle = 1;

/* Hands out objects for getInstance and accepts every void call; nothing else is answered. */
static void host_call(void* user, const talvik_call* call, talvik_call_result* result) {
  (void)user;
  /* Clears answered too, so the last path only has to set the error text. */
  memset(result, 0, sizeof(*result));
  if (call->is_static && strcmp(call->method, "getInstance") == 0) {
    result->answered = 1;
    result->value.type = TALVIK_OBJECT;
    result->value.object = next_handle++;
    return;
  }
  if (call->expected == TALVIK_VOID) {
    result->answered = 1;
    result->value.type = TALVIK_VOID;
    return;
  }
  result->error = "not answered by the C host";
}

static void host_log(void* user, talvik_log_level level, const char* line) {
  (void)user;
  if (level != TALVIK_LOG_INFO) fprintf(stderr, "[component %d] %s\n", (int)level, line);
}

int main(int argc, char** argv) {
  if (argc < 3) {
    fprintf(stderr, "usage: c_host DATA_DIR PNG_PATH\n");
    /* 2 marks a wrong command line, 1 failed checks. */
    return 2;
  }
  talvik_config config;
  /* Fields not set below, such as user, stay null. */
  memset(&config, 0, sizeof(config));
  config.packaged_dir = TALVIK_PACKAGED_DIR;
  config.data_dir = argv[1];
  config.host_call = host_call;
  config.log = host_log;

  CHECK(talvik_render_offscreen(64, 48) == -1); /* not started yet */
  CHECK(talvik_start(&config) == 0);
  CHECK(talvik_render_offscreen(0, 48) == -1);
  /* 0 means OpenGL and 1 the null device. Both pass, so the test also runs on machines without
     usable OpenGL. */
  int gl = talvik_render_offscreen(64, 48);
  CHECK(gl == 0 || gl == 1);
  printf("rendering with %s\n", gl == 0 ? "OpenGL" : "the null device");

  for (int i = 0; i < 3; ++i) talvik_frame(1.0f / 60.0f);

  int32_t width = 0, height = 0;
  /* With no buffer the call only reports the size: 64 * 48 * 4 = 12288 bytes. */
  int32_t needed = talvik_read_frame(NULL, 0, &width, &height);
  CHECK(needed == 64 * 48 * 4);
  CHECK(width == 64 && height == 48);
  uint8_t* pixels = (uint8_t*)malloc((size_t)needed);
  /* 7 is a marker: it must survive the read with a buffer one byte short and be gone from the
     first pixel after the full read. */
  memset(pixels, 7, (size_t)needed);
  CHECK(talvik_read_frame(pixels, needed - 1, NULL, NULL) == needed); /* too small: nothing copied */
  CHECK(pixels[0] == 7);
  CHECK(talvik_read_frame(pixels, needed, NULL, NULL) == needed);
  CHECK(pixels[0] != 7 || pixels[1] != 7 || pixels[2] != 7); /* the frame was copied */
  free(pixels);

  CHECK(talvik_save_frame_png(argv[2]) == 0);
  CHECK(talvik_save_frame_png("") == -1);
  FILE* png = fopen(argv[2], "rb");
  unsigned char magic[4] = {0, 0, 0, 0};
  /* The && chain keeps fread away from a null file. Bytes 1 to 3 of a PNG signature spell PNG;
     byte 0 is not a letter and is not compared. */
  CHECK(png != NULL && fread(magic, 1, 4, png) == 4 && magic[1] == 'P' && magic[2] == 'N' && magic[3] == 'G');
  if (png) fclose(png);

  talvik_render_resize(32, 16);
  /* A frame is run at the new size before reading; 32 * 16 * 4 gives 2048 bytes. */
  talvik_frame(1.0f / 60.0f);
  CHECK(talvik_read_frame(NULL, 0, &width, &height) == 32 * 16 * 4);
  CHECK(width == 32 && height == 16);

  /* Stopping ends the offscreen picture as well, so the size query that worked before now gives
     -1. */
  talvik_stop();
  CHECK(talvik_read_frame(NULL, 0, NULL, NULL) == -1);

  printf("%d passed, %d failed\n", checks - failures, failures);
  return failures == 0 ? 0 : 1;
}
