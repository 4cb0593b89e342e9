// Objects that own memory, a module or a binding cannot be copied: a copy would free or release
// what the original still holds.
#include <gtest/gtest.h>

#include <type_traits>

#include "ulk/ulk.h"

template <class T>
constexpr bool kNotCopyable = !std::is_copy_constructible_v<T> && !std::is_copy_assignable_v<T>;

TEST(Ownership, OwningTypesHaveNoCopies) {
    static_assert(kNotCopyable<ulkList> && kNotCopyable<ulkParamKey> && kNotCopyable<ulkParameter>);
    static_assert(kNotCopyable<ulkPNumber> && kNotCopyable<ulkPString> && kNotCopyable<ulkPList>);
    static_assert(kNotCopyable<ulkHostModel> && kNotCopyable<ulkHostInstance>);
    static_assert(kNotCopyable<ulkHostOverlay> && kNotCopyable<ulkDLL> && kNotCopyable<ulkNTDLL>);
    static_assert(std::is_copy_constructible_v<ulkImageFormat> &&
                  std::is_copy_assignable_v<ulkImage>);
}
