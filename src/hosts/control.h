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

/// Geometry and visibility kept in memory: the base of the in-memory controls, windows and
/// the fake hosts. `visible` is where it starts.
template <class Base>
class MemoryControl : public Base {
public:
    explicit MemoryControl(bool visible = true) : m_visible(visible) {}

    int Left() const override { return m_left; }
    int Top() const override { return m_top; }
    int Width() const override { return m_width; }
    int Height() const override { return m_height; }
    void Move(int left, int top, int width, int height) override {
        m_left = left;
        m_top = top;
        m_width = width;
        m_height = height;
    }
    bool Visible() const override { return m_visible; }
    void setVisible(bool visible) override { m_visible = visible; }
    void ZOrder() override { ++m_raised; }
    int timesRaised() const { return m_raised; }

private:
    int m_left = 0, m_top = 0, m_width = 0, m_height = 0;
    bool m_visible;
    int m_raised = 0;
};
