/*
 * Declares the panel classes that differ only in their text. Each one overrides messageFor, while
 * the typing, the timer and the OK button stay in Typewriter. A new panel needs a class here, its
 * texts in the source file and an entry in registerMissionsTypes.
 */
#pragma once

#include "game/missions/Typewriter.h"

namespace game {

// The mission panels by the messages they type. TextManager and TextManager1 speak on levels 1 and 2
// only; the others say the same on every level.

class TextManager : public Typewriter {
  public:
    // Static functions are hidden rather than overridden, so each class declares its own and calls
    // on the base description from there.
    static void describe(engine::Describe<TextManager>& d);

  protected:
    // Protected because only Typewriter::Start needs it; a null result is allowed and means no
    // typing.
    const char* messageFor(int level) const override;
};

class TextManager1 : public Typewriter {
  public:
    static void describe(engine::Describe<TextManager1>& d);

  protected:
    const char* messageFor(int level) const override;
};

class TextManager2 : public Typewriter {
  public:
    static void describe(engine::Describe<TextManager2>& d);

  protected:
    const char* messageFor(int level) const override;
};

class TextManager3 : public Typewriter {
  public:
    static void describe(engine::Describe<TextManager3>& d);

  protected:
    const char* messageFor(int level) const override;
};

class TextManager4 : public Typewriter {
  public:
    static void describe(engine::Describe<TextManager4>& d);

  protected:
    const char* messageFor(int level) const override;
};

class TextManager5 : public Typewriter {
  public:
    static void describe(engine::Describe<TextManager5>& d);

  protected:
    const char* messageFor(int level) const override;
};

class TextManager6 : public Typewriter {
  public:
    static void describe(engine::Describe<TextManager6>& d);

  protected:
    const char* messageFor(int level) const override;
};

}  // namespace game
