// Parameter makers: one readable line per parameter in DefineParameters.
//
// Each maker names the kind of parameter it makes and takes the label, the
// identifier and the plug-in's own variable; every other argument has a name:
//
//   Add(this, Real("Radius", "radius", &mRadius).Range(0, 250).Step(0.5));
//   Add(this, List("Mode", "mode", &mMode).Items(kModeItems).In(group));
//
// The variable's value when the parameter is made is its default (Default()
// sets it first). Add makes the parameter, hands it to the instance, which then
// owns it and writes the value for the frame being rendered into the variable
// before every Execute, and answers the new parameter. When the parameter
// cannot be made, or the instance cannot take it (memory ran out), Add
// releases it and answers null, so a DefineParameters written as one chain of
// Adds joined by && fails without leaving anything behind. Identifiers are
// not checked: give each parameter its own. A group is made like any other parameter
// and given to the members' In().
#ifndef ULK_SUPPORT_PARAM_MAKERS_H
#define ULK_SUPPORT_PARAM_MAKERS_H

#include <cstddef>

#include "ulk/ulk.h"

#pragma GCC visibility push(hidden)

namespace ulk {
namespace support {

/// What every maker has: label, identifier and the group it goes into.
template <class Self>
class MakerBase {
  public:
    /// Puts the parameter into a group made before it (null: top level).
    Self& In(ulkPGroup* group) {
        mGroup = group;
        return static_cast<Self&>(*this);
    }
    /// Hides the parameter from the host's controls (it still animates and saves).
    Self& Hidden(bool hidden = true) {
        mHidden = hidden;
        return static_cast<Self&>(*this);
    }
    ulkPGroup* TargetGroup() const { return mGroup; }
    bool IsHidden() const { return mHidden; }

  protected:
    MakerBase(const char* label, const char* id) : mLabel(label), mID(id) {}
    const char* mLabel;
    const char* mID;

  private:
    ulkPGroup* mGroup = nullptr;
    bool mHidden = false;
};

/// A number over the plug-in's double (Real) or int (Integer).
template <class Value, ulkPNumberType kType>
class NumberMaker : public MakerBase<NumberMaker<Value, kType>> {
  public:
    using Kind = ulkPNumber;
    NumberMaker(const char* label, const char* id, Value* value)
        : MakerBase<NumberMaker>(label, id), mValue(value) {}
    /// The values a host offers; values set outside are clamped. 0 to 1 unless set.
    NumberMaker& Range(double minimum, double maximum) {
        mMinimum = minimum;
        mMaximum = maximum;
        return *this;
    }
    /// The step of the host's control; a tenth of the range unless set.
    NumberMaker& Step(double step) {
        mStep = step;
        return *this;
    }
    /// Sets the variable, and so the default, to value.
    NumberMaker& Default(Value value) {
        *mValue = value;
        return *this;
    }
    /// The control the host shows.
    NumberMaker& Widget(ulkPNumberWidget widget) {
        mWidget = widget;
        return *this;
    }
    /// Asks the host to show the value below the control.
    NumberMaker& TextBelow(bool below = true) {
        mTextBelow = below;
        return *this;
    }
    ulkPNumber* Make() const {
        return ulkPNumber::New(this->mLabel, this->mID, mWidget, mValue, sizeof(Value), mMinimum,
                               mMaximum, mStep, kType, mTextBelow);
    }

  private:
    Value* mValue;
    double mMinimum = 0.0, mMaximum = 1.0, mStep = 0.0;
    ulkPNumberWidget mWidget = kPNumberWidgetDefault;
    bool mTextBelow = false;
};

/// A real number, interpolated linearly between keys.
using Real = NumberMaker<double, kPNumberReal>;
/// A whole number, stepping from key to key.
using Integer = NumberMaker<int, kPNumberInteger>;

/// An on/off switch over the plug-in's bool; AsGroupEnable makes it the switch of its group.
class Boolean : public MakerBase<Boolean> {
  public:
    using Kind = ulkPBoolean;
    Boolean(const char* label, const char* id, bool* value) : MakerBase(label, id), mValue(value) {}
    Boolean& Default(bool value) {
        *mValue = value;
        return *this;
    }
    /// Makes a group enable: the switch that turns the group it is In() on and off.
    Boolean& AsGroupEnable(bool enable = true) {
        mGroupEnable = enable;
        return *this;
    }
    ulkPBoolean* Make() const {
        if (mGroupEnable) return ulkPGroupEnable::New(mLabel, mID, mValue, sizeof *mValue);
        return ulkPBoolean::New(mLabel, mID, mValue, sizeof *mValue);
    }

  private:
    bool* mValue;
    bool mGroupEnable = false;
};

/// A choice among named items over the plug-in's int, the index of the item.
class List : public MakerBase<List> {
  public:
    using Kind = ulkPList;
    List(const char* label, const char* id, int* value) : MakerBase(label, id), mValue(value) {}
    /// The item texts, ended by a null entry; the list copies them.
    List& Items(const char* const* items) {
        mItems = items;
        return *this;
    }
    List& Default(int index) {
        *mValue = index;
        return *this;
    }
    /// How the host presents the list.
    List& Type(ulkPListType type) {
        mType = type;
        return *this;
    }
    ulkPList* Make() const {
        return ulkPList::New(mLabel, mID, mValue, sizeof *mValue, mItems, mType);
    }

  private:
    int* mValue;
    const char* const* mItems = nullptr;
    ulkPListType mType = kPListTypeDefault;
};

/// A text in the plug-in's char array (at most 256 bytes, the last one always 0).
class Text : public MakerBase<Text> {
  public:
    using Kind = ulkPString;
    template <size_t N>
    Text(const char* label, const char* id, char (&buffer)[N])
        : MakerBase(label, id), mBuffer(buffer), mSize(N) {
        static_assert(N >= 1 && N <= 256, "a text parameter holds 1 to 256 bytes");
    }
    /// How the host presents the text.
    Text& Type(ulkPStringType type) {
        mType = type;
        return *this;
    }
    ulkPString* Make() const { return ulkPString::New(mLabel, mID, mBuffer, mSize, mType); }

  private:
    char* mBuffer;
    size_t mSize;
    ulkPStringType mType = kPStringTypeDefault;
};

/// A record of doubles whose channels the kind names: ColourRGB, ColourHSV, Point, Rect.
template <class KindT, class Record>
class RecordMaker : public MakerBase<RecordMaker<KindT, Record>> {
  public:
    using Kind = KindT;
    RecordMaker(const char* label, const char* id, Record* value)
        : MakerBase<RecordMaker>(label, id), mValue(value) {}
    RecordMaker& Default(const Record& value) {
        *mValue = value;
        return *this;
    }
    Kind* Make() const { return Kind::New(this->mLabel, this->mID, mValue, sizeof(Record)); }

  private:
    Record* mValue;
};

/// Red, green and blue.
using ColourRGB = RecordMaker<ulkPColorRGB, ulkColorRGB>;
/// Hue, saturation and value.
using ColourHSV = RecordMaker<ulkPColorHSV, ulkColorHSV>;
/// A point, x and y.
using Point = RecordMaker<ulkPPoint2D, ulkPoint2D>;
/// A rectangle by two corners, x1, y1, x2, y2.
using Rect = RecordMaker<ulkPRect2D, ulkRect2D>;

/// A group that gathers the parameters made In() it; no value of its own.
class Group : public MakerBase<Group> {
  public:
    using Kind = ulkPGroup;
    Group(const char* label, const char* id) : MakerBase(label, id) {}
    /// Asks the host to show the group opened.
    Group& AutoOpen(bool open = true) {
        mAutoOpen = open;
        return *this;
    }
    ulkPGroup* Make() const { return ulkPGroup::New(mLabel, mID, mAutoOpen); }

  private:
    bool mAutoOpen = false;
};

/// Makes the parameter and hands it to the instance; the new parameter, or null
/// (nothing left behind) when it could not be made or the instance refused it.
template <class Maker>
typename Maker::Kind* Add(ulkInstance_v1* instance, const Maker& maker) {
    typename Maker::Kind* parameter = maker.Make();
    if (!parameter) return nullptr;
    if (maker.IsHidden()) parameter->SetHidden(true);
    if (!instance->AddParameter(parameter, maker.TargetGroup())) {
        ulkParameter::Delete(parameter);
        return nullptr;
    }
    return parameter;
}

/// The instance's parameter with the identifier, if it is of kind Kind; else null.
template <class Kind>
Kind* Find(const ulkInstance_v1* instance, const char* id) {
    return instance ? dynamic_cast<Kind*>(instance->FindParameter(id)) : nullptr;
}

}  // namespace support
}  // namespace ulk

#pragma GCC visibility pop

#endif  // ULK_SUPPORT_PARAM_MAKERS_H
