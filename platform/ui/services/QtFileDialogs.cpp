// The open, save, folder and "Where is" dialogs on the toolkit's file dialog, each run over the
// desktop under the nested-loop guard so that the periodic task keeps running.
#include <QByteArray>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QString>
#include <QStringList>
#include <string>
#include <vector>

#include "platform/files/FileDialogs.h"
#include "platform/files/FileSpec.h"
#include "platform/ui/events/PeriodicTask.h"
#include "platform/ui/windows/QtDesktop.h"
#include "platform/ui/services/SystemServices.h"

namespace {

bool gNativeFileDialogs = false;  // main thread only

// Paths in the file system's own bytes, which a UTF-8 round trip would not keep.
std::string PathFromQt(const QString& path) { return QFile::encodeName(path).toStdString(); }
QString PathToQt(const std::string& path) { return QFile::decodeName(QByteArray::fromStdString(path)); }

void Prepare(QFileDialog& dialog, const std::string& title, const std::string& folder) {
  dialog.setWindowTitle(QString::fromStdString(title));
  dialog.setOption(QFileDialog::DontUseNativeDialog, !gNativeFileDialogs);
  dialog.setWindowModality(Qt::ApplicationModal);
  if (!folder.empty()) dialog.setDirectory(PathToQt(folder));
}

// The one chosen path of a dialog that takes one.
bool OneChoice(const QFileDialog& dialog, std::string& path) {
  const QStringList chosen = dialog.selectedFiles();
  if (chosen.size() != 1 || chosen.front().isEmpty()) return false;
  path = PathFromQt(chosen.front());
  return true;
}

SaveFileAnswer QtSaveFile(const SaveFileRequest& request) {
  if (gDesktop.window == nullptr) return SaveFileAnswer{};
  QFileDialog dialog(gDesktop.window);
  Prepare(dialog, request.title, request.folder);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  // A proposed name that is not one path component would move the dialog elsewhere.
  if (IsSafeNameComponent(request.proposedName)) dialog.selectFile(QString::fromStdString(request.proposedName));
  bool accepted = false;
  {
    NestedLoopGuard guard;
    accepted = dialog.exec() == QDialog::Accepted;
  }
  SaveFileAnswer answer;
  if (!accepted || !OneChoice(dialog, answer.path)) return SaveFileAnswer{};
  // The dialog accepts an existing name only after the user agreed to replace it.
  answer.replacing = QFileInfo::exists(PathToQt(answer.path));
  answer.chosen = true;
  return answer;
}

// The chosen paths when every one of them fits the request; empty otherwise.
std::vector<std::string> FittingChoice(const QFileDialog& dialog, const OpenFileRequest& request) {
  std::vector<std::string> paths;
  for (const QString& chosen : dialog.selectedFiles()) {
    const std::string path = PathFromQt(chosen);
    FileSpec file;
    if (!FileSpecFromPath(path, file) || !FileFitsRequest(request, file)) return {};
    paths.push_back(path);
  }
  return paths;
}

OpenFileAnswer QtOpenFile(const OpenFileRequest& request) {
  if (gDesktop.window == nullptr) return OpenFileAnswer{};
  QFileDialog dialog(gDesktop.window);
  Prepare(dialog, request.title, request.folder);
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  dialog.setFileMode(request.several ? QFileDialog::ExistingFiles : QFileDialog::ExistingFile);
  // Linux files carry no type to filter the list by: the kinds are checked after the choice.
  const QString kinds =
      request.kindName.empty() ? QStringLiteral("All files") : QString::fromStdString(request.kindName);
  dialog.setNameFilter(kinds + QStringLiteral(" (*)"));
  NestedLoopGuard guard;
  while (dialog.exec() == QDialog::Accepted) {
    OpenFileAnswer answer;
    answer.paths = FittingChoice(dialog, request);
    if (!answer.paths.empty()) {
      answer.chosen = true;
      return answer;
    }
    // A file of another kind is refused as the list would not have offered it: ask again.
    SysBeep(1);
  }
  return OpenFileAnswer{};
}

FolderAnswer QtChooseFolder(const FolderRequest& request) {
  if (gDesktop.window == nullptr) return FolderAnswer{};
  QFileDialog dialog(gDesktop.window);
  Prepare(dialog, request.title, request.folder);
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  dialog.setFileMode(QFileDialog::Directory);
  dialog.setOption(QFileDialog::ShowDirsOnly, true);
  bool accepted = false;
  {
    NestedLoopGuard guard;
    accepted = dialog.exec() == QDialog::Accepted;
  }
  FolderAnswer answer;
  if (!accepted || !OneChoice(dialog, answer.path) || answer.path.front() != '/') return FolderAnswer{};
  answer.chosen = true;
  return answer;
}

}  // namespace

void InstallQtFileDialogs(bool native) {
  gNativeFileDialogs = native;
  SetFileDialogProcs(FileDialogProcs{QtSaveFile, QtOpenFile, QtChooseFolder});
}
