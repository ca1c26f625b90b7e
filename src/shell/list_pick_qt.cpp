#include "shell/list_pick_qt.h"

#include <QTimer>
#include <memory>

namespace tolvaro {

void ConnectPicked(QComboBox* combo, const QObject* context, std::function<void(int)> picked) {
  // A user's change emits currentIndexChanged and then, in the same event,
  // activated; a re-pick emits only activated. The index a change went to is
  // remembered until the event is over, so a change the program made without
  // blocking signals is never taken for a later pick of that item.
  auto changedTo = std::make_shared<int>(-2);
  QObject::connect(combo, &QComboBox::currentIndexChanged, context, [changedTo, context](int index) {
    *changedTo = index;
    QTimer::singleShot(0, context, [changedTo] { *changedTo = -2; });
  });
  QObject::connect(combo, &QComboBox::activated, context, [changedTo, picked = std::move(picked)](int index) {
    const bool changed = *changedTo == index;
    *changedTo = -2;
    if (changed) picked(index);
  });
}

QComboBox* NewRowList(QWidget* parent, int row, std::function<void(int, int)> picked) {
  auto* combo = new QComboBox(parent);
  combo->setObjectName(QStringLiteral("Combo1_%1").arg(row));
  ConnectPicked(combo, parent, [row, picked = std::move(picked)](int position) { picked(row, position); });
  return combo;
}

}  // namespace tolvaro
