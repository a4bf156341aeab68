// Quorvel2: the application object, start-up and the event loop.
#include "app/quorvel2_app.h"
#include "platform/application.h"

int main(int argc, char** argv)
{
    qv::Application application(argc, argv);
    CQuorvel2App app;
    if (!app.InitInstance(application.Arguments(), qv::ReadUserEnvironment()))
        return app.ExitCode();
    return application.Run();
}
