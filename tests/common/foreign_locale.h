#pragma once
// Puts the test process into a locale whose numbers use a decimal comma
// (German, or French), so tests can check that the program's number texts do
// not follow the process's locale. A locale the system lacks is made with
// localedef into a temporary folder named by LOCPATH, which glibc reads at
// every setlocale call. ForeignLocale's destructor returns to the C locale.

#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <unistd.h>

class ForeignLocale {
public:
    ForeignLocale()
    {
        for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "fr_FR.utf8"}) {
            if (enter(name))
                return;
        }
        // Not installed: build the German one from the system's locale sources.
        std::error_code error;
        const std::filesystem::path folder =
            std::filesystem::temp_directory_path(error) / ("zarn-locale-" + std::to_string(::getpid()));
        if (error || !std::filesystem::create_directories(folder, error))
            return;
        m_folder = folder.string();
        const std::string command = "localedef -i de_DE -f UTF-8 '" + m_folder + "/de_DE.UTF-8' >/dev/null 2>&1";
        if (std::system(command.c_str()) != 0)
            return;
        ::setenv("LOCPATH", m_folder.c_str(), 1);
        enter("de_DE.UTF-8");
    }

    ~ForeignLocale()
    {
        std::setlocale(LC_ALL, "C");
        if (!m_folder.empty()) {
            ::unsetenv("LOCPATH");
            std::error_code error;
            std::filesystem::remove_all(m_folder, error);
        }
    }

    ForeignLocale(const ForeignLocale&) = delete;
    ForeignLocale& operator=(const ForeignLocale&) = delete;

    // The locale entered, or empty when none with a decimal comma could be.
    const std::string& name() const { return m_name; }

private:
    bool enter(const char* name)
    {
        if (std::setlocale(LC_ALL, name) == nullptr)
            return false;
        if (std::localeconv()->decimal_point != std::string(",")) {
            std::setlocale(LC_ALL, "C");
            return false;
        }
        m_name = name;
        return true;
    }

    std::string m_folder;
    std::string m_name;
};
