/*
 * Writes new file content to a mkstemp sibling and renames it over the target only after every
 * write and the close have succeeded. WriteAll loops because write may store fewer bytes than
 * asked, or be interrupted.
 */
#include "platform/file/ReplaceFile.h"

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool WriteAll(int fd, std::string_view data)
{
    const char* p = data.data();
    std::size_t left = data.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        p += n;
        left -= std::size_t(n);
    }
    return true;
}

}  // namespace

bool ReplaceFile(const std::string& path, const std::vector<std::string_view>& parts,
                 int* pErrno)
{
    std::string name = path + ".XXXXXX";
    // mkstemp fills in the XXXXXX in place and creates the file with mode 0600, hence the fchmod
    // below.
    const int fd = ::mkstemp(name.data());
    if (fd < 0) {
        if (pErrno)
            *pErrno = errno;
        return false;
    }
    mode_t mode = 0666;
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0) {
        mode = st.st_mode & 07777;
    } else {
        // The umask can only be read by setting it, so it is set to 0 and restored at once; umask
        // 022 turns 0666 into 0644.
        const mode_t mask = ::umask(0);
        ::umask(mask);
        mode &= ~mask;
    }
    bool ok = ::fchmod(fd, mode) == 0;
    for (std::string_view part : parts)
        ok = ok && WriteAll(fd, part);
    int error = ok ? 0 : errno;
    // close can report a deferred write error; it counts only when the writes succeeded, so the
    // first errno is kept.
    if (::close(fd) != 0 && ok) {
        ok = false;
        error = errno;
    }
    if (ok && ::rename(name.c_str(), path.c_str()) != 0) {
        ok = false;
        error = errno;
    }
    if (!ok) {
        ::unlink(name.c_str());
        if (pErrno)
            *pErrno = error;
    }
    return ok;
}
