/*
 * Starts other programs with posix_spawn, with Spawn shared by StartProcess, which does not wait,
 * and RunProcess, which does. Spawn builds argv with the program first, gives the child an empty
 * signal mask and default dispositions, optionally a session of its own, and uses posix_spawnp
 * when the name has no "/". WaitFor reaps the child and turns its status into an exit code.
 */
#include "platform/Process.h"

#include <cerrno>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>

extern char** environ;

namespace horalis {
namespace {

// Spawns the program; the process id, or -1.
pid_t Spawn(const std::string& program, const std::vector<std::string>& args,
            const std::string& workingFolder, bool ownSession) {
    // The pointers point into strings that outlive the spawn; room for the program, the arguments
    // and the closing null.
    std::vector<char*> argv;
    argv.reserve(args.size() + 2);
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const auto& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawnattr_t attributes;
    posix_spawn_file_actions_init(&actions);
    posix_spawnattr_init(&attributes);
    // A working folder that cannot be entered makes the spawn fail, which Spawn reports as -1.
    if (!workingFolder.empty())
        posix_spawn_file_actions_addchdir_np(&actions, workingFolder.c_str());
    // Signals the program ignores or blocks must not reach the child that way.
    sigset_t none, all;
    sigemptyset(&none);
    sigfillset(&all);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setsigdefault(&attributes, &all);
    short flags = POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF;
    if (ownSession) flags |= POSIX_SPAWN_SETSID;
    posix_spawnattr_setflags(&attributes, flags);

    pid_t pid = -1;
    const bool searchPath = program.find('/') == std::string::npos;
    int error =
        searchPath
            ? posix_spawnp(&pid, program.c_str(), &actions, &attributes, argv.data(), environ)
            : posix_spawn(&pid, program.c_str(), &actions, &attributes, argv.data(), environ);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    // On failure pid is not used, since nothing was started.
    return error == 0 ? pid : -1;
}

int WaitFor(pid_t pid) {
    int status = 0;
    // Interrupted waits are repeated; any other failure gives -1.
    while (::waitpid(pid, &status, 0) < 0)
        if (errno != EINTR) return -1;
    if (WIFEXITED(status)) return WEXITSTATUS(status);
    // Example: a child ended by SIGKILL (9) gives 137.
    if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
    return -1;
}

} // namespace

bool StartProcess(const std::string& program, const std::vector<std::string>& args,
                  const std::string& workingFolder) {
    // In a session of its own the child is not in this program's process group, so signals sent to
    // that group do not reach it.
    const pid_t pid = Spawn(program, args, workingFolder, true);
    if (pid < 0) return false;
    // Nobody waits for a started program; a small thread reaps it so that no zombie stays.
    std::thread([pid] { WaitFor(pid); }).detach();
    return true;
}

int RunProcess(const std::string& program, const std::vector<std::string>& args,
               const std::string& workingFolder) {
    // The waited-for child stays in this program's session and process group.
    const pid_t pid = Spawn(program, args, workingFolder, false);
    return pid < 0 ? -1 : WaitFor(pid);
}

} // namespace horalis
