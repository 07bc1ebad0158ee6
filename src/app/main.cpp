// marblechain: the game, in a window or headless.
#include <cstdio>

#include "app/App.h"
#include "app/AppOptions.h"

int main(int argc, char** argv) {
    AppOptions options;
    std::string error;
    if (!options.Parse(argc, argv, error)) {
        std::fprintf(stderr, "marblechain: %s\n%s", error.c_str(), AppOptions::Usage());
        return 2;
    }
    if (options.help) {
        std::fputs(AppOptions::Usage(), stdout);
        return 0;
    }
#ifdef __EMSCRIPTEN__
    // The browser calls the frames after main has returned, so the app must outlive it.
    App* app = new App(options);
    return app->Run();
#else
    App app(options);
    return app.Run();
#endif
}
