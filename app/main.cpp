#include "engine/core/Log.h"

int main() {
    engine::Log::Info("marivel: starting");
    return 0;
}
