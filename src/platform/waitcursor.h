#ifndef WAITCURSOR_H
#define WAITCURSOR_H

// The wait cursor for as long as it lives, however the work ends. Without a
// GUI application there is no cursor to change.
class WaitCursor
{
public:
    WaitCursor();
    ~WaitCursor();
    WaitCursor(const WaitCursor &) = delete;
    WaitCursor &operator=(const WaitCursor &) = delete;

private:
    bool m_shown;
};

#endif // WAITCURSOR_H
