#pragma once
#include "platform/forms/Form.h"

namespace vantora::reports {

// A view that shows what it is asked for each time: a request fills it when it loads, and again
// at once when it is loaded already, so an open window never keeps the content of an earlier
// request.
class FreshView : public forms::Form {
    Q_OBJECT

protected:
    using Form::Form;

    // After the subclass has taken the request: fills (loaded) or loads (which fills), shows,
    // and puts the focus on `focus`.
    template <class Focus>
    void showFresh(Focus& focus)
    {
        requested_ = true;
        if (isLoaded())
            fill();
        show();
        focus->setFocus();
    }
    // The end of the subclass's load: fills when a request is there.
    void fillOnLoad()
    {
        if (requested_)
            fill();
    }
    // Reads the request and shows it.
    virtual void fill() = 0;

private:
    bool requested_ = false;
};

} // namespace vantora::reports
