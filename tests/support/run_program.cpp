/*
 * Starts programs in child processes with fork and execv, sends their standard output and error to
 * files in a TempDir, and feeds their standard input from a file or a pipe. RunProgram writes the
 * input to a file, runs the child to its end and reads both files back. RunningProgram gives the
 * child a pipe for its input, and lets the test signal it, poll it or finish it. It keeps the wait
 * status in status_, so the child is reaped only once. Both paths share Spawn, ExecChild and
 * Describe.
 */
#include "support/run_program.h"

#include "support/temp_dir.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <stdexcept>
#include <thread>

namespace testing_support {
namespace {

struct Redirection {
    // Becomes the child's descriptor 0; the parent closes its own copy once Spawn returns.
    int input = -1; // a descriptor the child reads from
    std::filesystem::path out;
    std::filesystem::path err;
};

// In the child, between fork and exec: only calls that are safe there.
[[noreturn]] void ExecChild(char* const argv[], const Redirection& where,
                            const ProgramSetting& setting) {
    // The files are opened in the child, so each run starts them empty. A failure here, or in the
    // redirection, exits with 127, the status a shell gives for a command it cannot run.
    int out = ::open(where.out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    int err = ::open(where.err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (out < 0 || err < 0 || ::dup2(where.input, 0) < 0 || ::dup2(out, 1) < 0 ||
        ::dup2(err, 2) < 0) {
        ::_exit(127);
    }
    ::close(out);
    ::close(err);
    // As from a shell: the signals the tests change have their usual effect.
    ::signal(SIGXFSZ, SIG_DFL);
    ::signal(SIGINT, SIG_DFL);
    ::signal(SIGPIPE, SIG_DFL);
    // The soft and hard limits both get the given size, so an unprivileged program cannot raise
    // the limit again.
    if (setting.fileSizeLimit) {
        rlimit limit{static_cast<rlim_t>(*setting.fileSizeLimit),
                     static_cast<rlim_t>(*setting.fileSizeLimit)};
        if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) ::_exit(127);
    }
    ::execv(argv[0], argv);
    ::_exit(127);
}

pid_t Spawn(const std::string& program, const std::vector<std::string>& args,
            const Redirection& where, const ProgramSetting& setting) {
    // argv[0] is the program path itself, which execv also takes as the file to run.
    std::vector<std::string> words{program};
    words.insert(words.end(), args.begin(), args.end());
    std::vector<char*> argv;
    // argv points into `words`, which lives until Spawn returns, so the forked child's copy stays
    // valid up to execv.
    for (std::string& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);
    pid_t pid = ::fork();
    if (pid < 0) throw std::runtime_error("fork failed");
    if (pid == 0) ExecChild(argv.data(), where, setting);
    return pid;
}

int WaitForStatus(pid_t pid) {
    int status = 0;
    // Retries only on EINTR; any other failure leaves status at 0, which Describe reads as exit
    // code 0.
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    return status;
}

void Describe(int status, ProgramRun& run) {
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
}

} // namespace

ProgramRun RunProgram(const std::string& program, const std::vector<std::string>& args,
                      const std::string& input) {
    return RunProgram(program, args, ProgramSetting{input, std::nullopt});
}

ProgramRun RunProgram(const std::string& program, const std::vector<std::string>& args,
                      const ProgramSetting& setting) {
    TempDir dir;
    Redirection where{-1, dir / "out", dir / "err"};
    where.input = ::open(dir.Write("in", setting.input).c_str(), O_RDONLY | O_CLOEXEC);
    // dup2 in the child gives it a copy of the input without O_CLOEXEC, so the program keeps its
    // standard input across execv.
    pid_t pid = Spawn(program, args, where, setting);
    ::close(where.input);
    ProgramRun run;
    // Waits until the child ends before reading the files, so out and err hold everything it
    // wrote.
    Describe(WaitForStatus(pid), run);
    run.out = dir.Read("out");
    run.err = dir.Read("err");
    return run;
}

// Kept behind a unique_ptr so the header needs no TempDir; the folder and the output files live as
// long as the RunningProgram.
struct RunningProgram::Files {
    TempDir dir;
};

RunningProgram::RunningProgram(const std::string& program, const std::vector<std::string>& args)
    : files_(std::make_unique<Files>()) {
    int pipeEnds[2];
    // Both ends are close-on-exec. The child keeps only the read end, dup2'd onto 0, so closing
    // the write end in CloseInput gives the program end of file.
    if (::pipe2(pipeEnds, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
    Redirection where{pipeEnds[0], files_->dir / "out", files_->dir / "err"};
    pid_ = Spawn(program, args, where, ProgramSetting{});
    ::close(pipeEnds[0]);
    input_ = pipeEnds[1];
}

RunningProgram::~RunningProgram() {
    // A child not yet reaped is killed and waited for, so it has ended before files_ removes its
    // folder.
    if (!status_) {
        Signal(SIGKILL);
        Finish();
    }
    CloseInput();
}

bool RunningProgram::Send(const std::string& text) {
    // A program that has ended must not end the test with SIGPIPE.
    auto previous = std::signal(SIGPIPE, SIG_IGN);
    // SIGPIPE is ignored only while writing: a program that has ended shows up as a failed write,
    // and the old handler comes back afterwards.
    size_t done = 0;
    while (input_ >= 0 && done < text.size()) {
        ssize_t n = ::write(input_, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) break;
        done += static_cast<size_t>(n);
    }
    std::signal(SIGPIPE, previous);
    // True only when every byte went through; a closed input or a write error gives false.
    return done == text.size();
}

void RunningProgram::CloseInput() {
    if (input_ >= 0) ::close(input_);
    input_ = -1;
}

void RunningProgram::Signal(int signal) {
    // Once the child is reaped its pid may already belong to another process, so no signal is sent
    // then.
    if (!status_) ::kill(pid_, signal);
}

bool RunningProgram::WaitFor(int milliseconds) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    while (!status_) {
        int status = 0;
        // Polls every 2 ms without blocking. status_ is set once the child is reaped, so later
        // calls return true at once.
        if (::waitpid(pid_, &status, WNOHANG) == pid_) {
            status_ = status;
            break;
        }
        if (std::chrono::steady_clock::now() >= deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

ProgramRun RunningProgram::Finish() {
    CloseInput();
    // The input is closed first, so a program still reading it gets end of file and can exit
    // before the blocking wait.
    if (!status_) status_ = WaitForStatus(pid_);
    ProgramRun run;
    Describe(*status_, run);
    run.out = files_->dir.Read("out");
    run.err = files_->dir.Read("err");
    return run;
}

std::string RunningProgram::OutputSoFar() const {
    return files_->dir.Read("out");
}

} // namespace testing_support
