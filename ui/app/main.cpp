// Horalis: the weekly timetable of a school. No arguments are read.
#include "ui/main/Startup.h"

int main(int argc, char** argv) {
    return horalis::RunHoralis(argc, argv);
}
