// An environment variable set for one test, for hostkit's and the frei0r bridge's tests.
#ifndef ULK_TEST_HOSTKIT_SCOPED_VARIABLE_H
#define ULK_TEST_HOSTKIT_SCOPED_VARIABLE_H

#include <cstdlib>
#include <string>

/// Sets an environment variable (null: unsets it) and puts the old value back at the end.
class ScopedVariable {
  public:
    ScopedVariable(const char* name, const char* value) : mName(name) {
        const char* old = std::getenv(name);
        mHad = old != nullptr;
        if (old) mOld = old;
        value ? setenv(name, value, 1) : unsetenv(name);
    }
    ~ScopedVariable() { mHad ? setenv(mName.c_str(), mOld.c_str(), 1) : unsetenv(mName.c_str()); }
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

  private:
    std::string mName, mOld;
    bool mHad = false;
};

#endif  // ULK_TEST_HOSTKIT_SCOPED_VARIABLE_H
