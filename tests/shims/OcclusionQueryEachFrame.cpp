// Preloaded into the game by tests: puts each frame inside an occlusion query and waits for
// its result at the swap, as a GPU profiler does, so every frame waits for the rasteriser and
// the game's shut-down meets the timing such tools give it.
#include <GL/gl.h>
#include <GL/glext.h>
#include <dlfcn.h>

namespace {

using SwapWindow = void (*)(void*);
using GetProcAddress = void* (*)(const char*);

struct Query {
    SwapWindow swap = nullptr;
    PFNGLBEGINQUERYPROC begin = nullptr;
    PFNGLENDQUERYPROC end = nullptr;
    PFNGLGETQUERYOBJECTUIVPROC result = nullptr;
    GLuint id = 0;
    bool open = false;
};

template <class F> F lookUp(void* address) {
    return reinterpret_cast<F>(address);
}

Query& query() {
    static Query q = [] {
        Query made;
        made.swap = lookUp<SwapWindow>(dlsym(RTLD_NEXT, "SDL_GL_SwapWindow"));
        auto proc = lookUp<GetProcAddress>(dlsym(RTLD_NEXT, "SDL_GL_GetProcAddress"));
        if (!made.swap || !proc) {
            return made;
        }
        auto generate = lookUp<PFNGLGENQUERIESPROC>(proc("glGenQueries"));
        made.begin = lookUp<PFNGLBEGINQUERYPROC>(proc("glBeginQuery"));
        made.end = lookUp<PFNGLENDQUERYPROC>(proc("glEndQuery"));
        made.result = lookUp<PFNGLGETQUERYOBJECTUIVPROC>(proc("glGetQueryObjectuiv"));
        if (generate) {
            generate(1, &made.id);
        }
        return made;
    }();
    return q;
}

} // namespace

extern "C" void SDL_GL_SwapWindow(void* window) {
    Query& q = query();
    if (!q.swap) {
        return;
    }
    if (q.open && q.end && q.result) {
        q.end(GL_SAMPLES_PASSED);
        GLuint samples = 0;
        q.result(q.id, GL_QUERY_RESULT, &samples); // waits for the frame
        q.open = false;
    }
    q.swap(window);
    if (q.id && q.begin) {
        q.begin(GL_SAMPLES_PASSED, q.id);
        q.open = true;
    }
}
