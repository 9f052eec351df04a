/* The C ABI through which a host application embeds the component. */
#ifndef TALVIK_COMPONENT_H
#define TALVIK_COMPONENT_H

#ifdef __cplusplus
extern "C" {
#endif

#if defined(TALVIK_BUILDING_LIBRARY)
#define TALVIK_API __attribute__((visibility("default")))
#else
#define TALVIK_API
#endif

TALVIK_API const char* talvik_version(void);

#ifdef __cplusplus
}
#endif

#endif
