// Shared by the parameter suites: parameters that delete themselves, a value's text and a
// recording text sink.
#ifndef ULK_TESTS_PARAM_TEST_HELPERS_H
#define ULK_TESTS_PARAM_TEST_HELPERS_H

#include <gtest/gtest.h>

#include <cstdarg>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "ulk/ulk.h"

struct ParameterDeleter {
    void operator()(ulkParameter* p) const { ulkParameter::Delete(p); }
};
template <class Kind>
using Owned = std::unique_ptr<Kind, ParameterDeleter>;

/// The parameter's value at the time as WriteValue prints it.
inline std::string Written(ulkParameter* p, double time) {
    ulkMemoryFile file;
    EXPECT_TRUE(p->WriteValue(time, &file)) << p->ClassName();
    return file.GetText();
}

/// A host sink that records the formats and formats with the C library, as most host sinks would.
class RecordingFile : public ulkFile {
  public:
    int VPrintf(const char* format, va_list args) override {
        formats.push_back(format);
        char buffer[256];
        std::vsnprintf(buffer, sizeof buffer, format, args);
        printed += buffer;
        return result;
    }
    std::vector<std::string> formats;
    std::string printed;
    int result = 2;
};

#endif  // ULK_TESTS_PARAM_TEST_HELPERS_H
