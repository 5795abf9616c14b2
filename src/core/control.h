#pragma once

/// Something placed on a window or on the screen, with its geometry in twips.
class Control {
public:
    virtual ~Control() = default;

    virtual int Left() const = 0;
    virtual int Top() const = 0;
    virtual int Width() const = 0;
    virtual int Height() const = 0;
    /// Moves and sizes in one step (twips).
    virtual void Move(int left, int top, int width, int height) = 0;
    void setLeft(int left) { Move(left, Top(), Width(), Height()); }
    void setTop(int top) { Move(Left(), top, Width(), Height()); }
    void setWidth(int width) { Move(Left(), Top(), width, Height()); }
    void setHeight(int height) { Move(Left(), Top(), Width(), height); }

    virtual bool Visible() const = 0;
    virtual void setVisible(bool visible) = 0;
    /// Brings it to the front of its siblings (or of the windows, for a window).
    virtual void ZOrder() = 0;
};
