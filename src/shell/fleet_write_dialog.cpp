/*
 * Builds the window that writes the configuration to several radios at once and keeps it in step
 * with a FleetWriteForm that holds all of its state. The constructor lays out the port list, the
 * identity start fields, the result table and the buttons. Ticks and added paths go into the form,
 * and the form's radio-changed callback comes back here as ShowRadio. Write encodes a trial copy,
 * checks the numbering and asks once. It then builds one Wire (port plus timer) per ticked radio,
 * registers each with a RadioFleet and starts it. While the form reports a run, UpdateButtons
 * locks every input; reject and the destructor cancel the fleet.
 */
#include "shell/fleet_write_dialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHeaderView>
#include <QRegularExpressionValidator>
#include <QProgressBar>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <algorithm>

#include "config/regions.h"
#include "config/startup_settings.h"
#include "core/radio_image.h"
#include "files/backup.h"
#include "link/comm_mode.h"
#include "link/virtual_radio_port_qt.h"
#include "shell/dialog_helpers_qt.h"
#include "text/messages.h"

namespace tolvaro {
namespace {

// Table column indexes, in the same order as the four header labels set below, so they must stay
// in step with them.
enum Column { kPort, kIds, kProgress, kResult };

}  // namespace

FleetWriteDialog::FleetWriteDialog(AppState& state, ShellState& shell, Prompt& prompt, std::vector<std::string> ports,
                                   SimulatedRadio& virtualRadio, QWidget* parent)
    : QDialog(parent),
      state_(state),
      shell_(shell),
      prompt_(prompt),
      virtualRadio_(virtualRadio),
      form_(ports, shell.settings.link.comPort, shell.language) {
  const auto index = shell.language.Index();
  // Turns a message into a QString in the dialog's language, for every label and button built
  // here.
  const auto text = [index](Msg msg) { return QText(MessageText(msg, index)); };
  setObjectName(QStringLiteral("FrmFleetWrite"));
  setWindowTitle(QTitle(MessageText(Msg::FleetTitle, index)));

  list_ = new QListWidget;
  list_->setObjectName(QStringLiteral("lstFleetPorts"));
  path_ = new QLineEdit;
  path_->setObjectName(QStringLiteral("txtFleetPath"));
  path_->setPlaceholderText(QStringLiteral("/dev/ttyUSB1"));
  add_ = new QPushButton(text(Msg::FleetAddPort));
  add_->setObjectName(QStringLiteral("cmdFleetAdd"));
  dtmfStart_ = new QLineEdit;
  dtmfStart_->setObjectName(QStringLiteral("txtFleetDtmfStart"));
  dtmfStart_->setMaxLength(3);
  // Blank is accepted here because the form reads a blank start as keeping the configuration's ID;
  // the form still checks the number against the largest own ID.
  dtmfStart_->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,3}")), dtmfStart_));
  fiveToneStart_ = new QLineEdit;
  fiveToneStart_->setObjectName(QStringLiteral("txtFleetFiveToneStart"));
  fiveToneStart_->setMaxLength(5);
  // Up to five digits for the 5-Tone start, again allowing blank; the range check is left to the
  // form.
  fiveToneStart_->setValidator(
      new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,5}")), fiveToneStart_));
  table_ = new QTableWidget(0, 4);
  table_->setObjectName(QStringLiteral("tblFleet"));
  table_->setHorizontalHeaderLabels({text(Msg::FleetColumnRadio), text(Msg::FleetColumnIds),
                                     text(Msg::FleetColumnProgress), text(Msg::FleetColumnResult)});
  // The port and the IDs are shown whole, the bar keeps a fixed width, and
  // the result takes the rest (its full text is the cell's tooltip).
  auto* header = table_->horizontalHeader();
  header->setSectionResizeMode(kPort, QHeaderView::ResizeToContents);
  header->setSectionResizeMode(kIds, QHeaderView::ResizeToContents);
  header->setSectionResizeMode(kProgress, QHeaderView::Fixed);
  header->setSectionResizeMode(kResult, QHeaderView::Stretch);
  // Fixes the bar column at the width of thirteen zeros in the dialog's font, so it does not
  // change with the results.
  table_->setColumnWidth(kProgress, fontMetrics().horizontalAdvance(QStringLiteral("0000000000000")));
  table_->verticalHeader()->hide();
  table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table_->setSelectionBehavior(QAbstractItemView::SelectRows);
  // Room for several radios before the table scrolls.
  table_->setMinimumHeight(header->sizeHint().height() + 6 * table_->verticalHeader()->defaultSectionSize() +
                           2 * table_->frameWidth());
  summary_ = new QLabel;
  summary_->setObjectName(QStringLiteral("lblFleetSummary"));
  auto* buttons = new QDialogButtonBox;
  write_ = buttons->addButton(text(Msg::FleetWrite), QDialogButtonBox::ActionRole);
  write_->setObjectName(QStringLiteral("cmdFleetWrite"));
  close_ = buttons->addButton(text(Msg::FleetClose), QDialogButtonBox::RejectRole);
  close_->setObjectName(QStringLiteral("cmdFleetClose"));

  auto* pathRow = new QHBoxLayout;
  pathRow->addWidget(path_, 1);
  pathRow->addWidget(add_);
  auto* layout = new QVBoxLayout(this);
  auto* hint = new QLabel(text(Msg::FleetPorts));
  hint->setWordWrap(true);
  layout->addWidget(hint);
  layout->addWidget(list_, 1);
  layout->addLayout(pathRow);
  auto* ids = new QFormLayout;
  auto* dtmfLabel = new QLabel(text(Msg::FleetDtmfStart));
  dtmfLabel->setBuddy(dtmfStart_);
  auto* fiveToneLabel = new QLabel(text(Msg::FleetFiveToneStart));
  fiveToneLabel->setBuddy(fiveToneStart_);
  ids->addRow(dtmfLabel, dtmfStart_);
  ids->addRow(fiveToneLabel, fiveToneStart_);
  layout->addLayout(ids);
  layout->addWidget(table_, 3);
  layout->addWidget(summary_);
  layout->addWidget(buttons);
  setSizeGripEnabled(true);
  // Never smaller than 720 by 560, even when the layout's hint is smaller.
  resize(std::max(sizeHint().width(), 720), std::max(sizeHint().height(), 560));

  // The list row equals the index in form_.Ports() because ShowPorts adds items in that order;
  // ShowPorts blocks signals, so rebuilding the list does not call Tick.
  connect(list_, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) {
    form_.Tick(static_cast<std::size_t>(list_->row(item)), item->checkState() == Qt::Checked);
    UpdateButtons();
  });
  // The field is cleared only when the form takes the path; a blank or duplicate path leaves the
  // text in place. ShowPorts then rebuilds the list, so the new ticked row shows above the virtual
  // radio.
  const auto addPath = [this] {
    if (form_.AddPort(PathBytes(path_->text()))) {
      path_->clear();
      ShowPorts();
    }
  };
  connect(add_, &QPushButton::clicked, this, addPath);
  connect(path_, &QLineEdit::returnPressed, this, addPath);
  connect(write_, &QPushButton::clicked, this, &FleetWriteDialog::Write);
  connect(close_, &QPushButton::clicked, this, &FleetWriteDialog::reject);
  // Each progress or finish report from the fleet redraws only the row that changed.
  form_.OnRadioChanged([this](std::size_t radio) { ShowRadio(radio); });
  ShowPorts();
}

FleetWriteDialog::~FleetWriteDialog() {
  // A run still going when the dialog is destroyed is cancelled before the members holding the
  // ports go away.
  if (fleet_) fleet_->CancelAll();
}

QString FleetWriteDialog::PortText(const std::string& port) const {
  const auto label = form_.PortLabel(port);
  // The virtual radio shows its translated label; a device shows its path as it is.
  return label ? QText(*label) : QPath(port);
}

void FleetWriteDialog::ShowPorts() {
  // Without the blocker, clearing and re-adding items would fire itemChanged and tick rows through
  // Tick.
  const QSignalBlocker block(list_);
  list_->clear();
  for (const auto& row : form_.Ports()) {
    auto* item = new QListWidgetItem(PortText(row.port), list_);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(row.ticked ? Qt::Checked : Qt::Unchecked);
  }
  UpdateButtons();
}

void FleetWriteDialog::UpdateButtons() {
  // Write needs a ticked port and no run; every other input stays locked while the form reports a
  // run.
  write_->setEnabled(form_.CanWrite());
  list_->setEnabled(!form_.Running());
  dtmfStart_->setEnabled(!form_.Running());
  fiveToneStart_->setEnabled(!form_.Running());
  path_->setEnabled(!form_.Running());
  add_->setEnabled(!form_.Running());
}

void FleetWriteDialog::Write() {
  // Write is public, so a call while the button is disabled returns here.
  if (!form_.CanWrite()) return;
  // Encode once before any port opens: records that cannot be encoded never
  // reach a radio (the encoder has told why).
  AppState trial = state_;
  // Encoding works on a copy with an empty image, so state_ is untouched whether or not every
  // record encodes.
  ClearRadioImage(trial.image);
  if (!EncodeAllRegions(trial, prompt_)) return;
  // The fields' texts must reach the form before Numbering reads them.
  form_.SetIdentityStarts(Utf8Text(dtmfStart_->text()), Utf8Text(fiveToneStart_->text()));
  if (const auto numbering = form_.Numbering(); !numbering.error.empty()) {
    std::string refused = MessageText(Msg::FleetIdsRefused, shell_.language.Index());
    // The first "%1" in the message is replaced by the form's reason.
    refused.replace(refused.find("%1"), 2, numbering.error);
    prompt_.Tell(refused, PromptIcon::Warning);
    return;
  }
  // Asked once for the whole fleet, as a single write asks.
  const PromptMessage confirm{MessageText(Msg::WriteConfirm, shell_.language.Index()), PromptButtons::OkCancel,
                              PromptIcon::Question, {}};
  // Any answer but Ok stops here, before a port is opened or a row is made.
  if (prompt_.Show(confirm) != PromptAnswer::Ok) return;

  // The previous fleet goes first and its wires after, because the fleet's engines hold handlers
  // on those ports.
  fleet_.reset();
  wires_.clear();
  // Begin rebuilds the radio rows from the ticked ports and sets Running when there is at least
  // one.
  if (!form_.Begin()) return;
  // As a single write: the run's password, verify after write when it is on,
  // and a backup of what each radio is given.
  // Nobody answers questions per radio here: a factory write keeps each
  // radio's own adjustment values.
  const FleetOptions options{shell_.enteredPassword, 2, shell_.settings.VerifyAfterWrite, DefaultBackupFolder(), false};
  fleet_ = std::make_unique<RadioFleet>(state_, shell_.language, form_, options);
  table_->setRowCount(static_cast<int>(form_.Radios().size()));
  for (std::size_t i = 0; i < form_.Radios().size(); ++i) {
    const auto& port = form_.Radios()[i].port;
    // Each Wire sits behind its own pointer, so the port and timer given to the fleet by reference
    // keep their address as the vector grows.
    auto& wire = *wires_.emplace_back(std::make_unique<Wire>());
    // The virtual row writes into the application's simulated radio.
    if (port == kVirtualRadioPort)
      wire.port = std::make_unique<QtVirtualRadioPort>(virtualRadio_);
    else
      wire.port = std::make_unique<QtSerialPort>();
    const std::size_t radio = fleet_->Add(port, *wire.port, wire.timer);
    // Form row i and the fleet radio just added share the port; the radio's configuration gets
    // that row's identities.
    GiveOwnIdentities(fleet_->State(radio).config, form_.Radios()[i].identities);
    const int row = static_cast<int>(i);
    auto* portItem = new QTableWidgetItem(PortText(port));
    portItem->setToolTip(portItem->text());
    table_->setItem(row, kPort, portItem);
    table_->setItem(row, kIds, new QTableWidgetItem(QText(form_.Radios()[i].ids)));
    auto* bar = new QProgressBar;
    bar->setRange(0, 100);
    table_->setCellWidget(row, kProgress, bar);
    table_->setItem(row, kResult, new QTableWidgetItem);
    // Fills the new row with its starting percent and the waiting text.
    ShowRadio(i);
  }
  summary_->clear();
  // Begin has set Running, so this locks the inputs before the fleet starts.
  UpdateButtons();
  // Starts only after every row is in the table, so the first reports find their row.
  fleet_->Start(CommMode::Write);
}

void FleetWriteDialog::ShowRadio(std::size_t radio) {
  const int row = static_cast<int>(radio);
  // Reports for a row not yet in the table are ignored.
  if (row >= table_->rowCount()) return;
  const auto& r = form_.Radios()[radio];
  if (auto* bar = qobject_cast<QProgressBar*>(table_->cellWidget(row, kProgress))) bar->setValue(r.percent);
  if (auto* item = table_->item(row, kResult)) {
    item->setText(QText(r.result));
    item->setToolTip(QText(r.result));
    // Colour is set only once a radio finishes: normal text on success, red on failure.
    if (r.finished) item->setForeground(r.ok ? palette().text() : QBrush(Qt::red));
  }
  // When the last radio finishes, the summary appears and the inputs unlock.
  if (!form_.Running()) {
    summary_->setText(QText(form_.Summary()));
    UpdateButtons();
  }
}

void FleetWriteDialog::reject() {
  // Closing while radios are written cancels them all first.
  if (fleet_ && form_.Running()) fleet_->CancelAll();
  QDialog::reject();
}

}  // namespace tolvaro
