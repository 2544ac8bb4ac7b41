#pragma once

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <functional>
#include <thread>

namespace quorv::test {

// Runs `work` on a thread of its own that lacks the rights root has to pass over a file's
// permission bits (CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH), so that a file without the read right
// is refused to it as to a user; threads it starts inherit that. Other threads keep their rights.
inline void run_without_file_overrides(const std::function<void()>& work) {
    std::thread thread([&work] {
        __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
        __user_cap_data_struct data[_LINUX_CAPABILITY_U32S_3]{};
        if (::syscall(SYS_capget, &header, data) == 0) {
            data[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH));
            (void)::syscall(SYS_capset, &header, data);
        }
        work();
    });
    thread.join();
}

}  // namespace quorv::test
