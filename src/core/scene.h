#pragma once

/// The stage movie's scenes, by the number the movie knows them by.
enum class Scene : int {
    Default = 1,
    Talk = 2,
    Scratch = 3,
    Wave = 4,
    GrabRecord = 5,  // shows the record text
    Error = 6,
    Pager = 7,  // shows the pager text
    DrinkSoda = 8,
    TakeShot = 9,
    VideoStart = 10,
    Dance = 11,
    EatChips = 12,
};
