// Setup: installs the Ambrel Vorlane product from the folder it lies in.
#include "setup/TFMain.h"
#include "ui/base/ExceptionBox.h"

int main(int argc, char** argv) {
    horalis::GuardedApplication app(argc, argv);
    app.SetExceptionCaption(horalis::setup::MessageCaption());
    horalis::setup::TFMain window;
    window.show();
    return app.exec();
}
