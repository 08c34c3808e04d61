#pragma once

#include <functional>
#include <utility>

#include <QObject>
#include <QRect>

namespace qtbackend {

// Tells, once what Qt painted has reached the display, where it painted:
// all the painting of one pass of the event loop (paint events, exposures
// that Qt answers from its backing store) makes one report. The report
// comes from a queued call, after Qt has flushed the painting to the
// window, and after a round trip that the X server answers only once it has
// carried out every earlier request; nested event loops deliver it too.
class PaintReport : public QObject {
public:
    explicit PaintReport(std::function<void(const QRect&)> report) : report_(std::move(report)) {}

    void Add(const QRect& area);

private:
    void Deliver();

    std::function<void(const QRect&)> report_;
    QRect pending_;
    bool queued_ = false;
};

}  // namespace qtbackend
