// "CAPTURAR_WEBCAM": one picture from the workstation's camera (the system's default, else the
// first), through Qt Multimedia, saved as a JPEG file in the temporary folder; the answer is the
// file's full path. No camera, a camera that does not start or a picture that is not saved is
// a failure that says so.
#include <QCamera>
#include <QCameraDevice>
#include <QDir>
#include <QEventLoop>
#include <QImageCapture>
#include <QMediaCaptureSession>
#include <QMediaDevices>
#include <QTimer>

#include "connector/connector.h"

namespace connector {

namespace {

constexpr int kWaitMs = 15000;

Answer capture(const Request& r, db::Connection&) {
  const QList<QCameraDevice> cameras = QMediaDevices::videoInputs();
  if (cameras.isEmpty()) return Answer::error("Nenhuma câmera foi encontrada neste computador.");
  QCameraDevice device = QMediaDevices::defaultVideoInput();
  if (device.isNull()) device = cameras.front();
  QCamera camera(device);
  QImageCapture image;
  QMediaCaptureSession session;
  session.setCamera(&camera);
  session.setImageCapture(&image);
  QEventLoop loop;
  QTimer limit;
  limit.setSingleShot(true);
  QObject::connect(&limit, &QTimer::timeout, &loop, &QEventLoop::quit);
  std::string failure;
  QObject::connect(&camera, &QCamera::errorOccurred, &loop,
                   [&](QCamera::Error, const QString& text) {
                     failure = "A câmera \"" + device.description().toStdString() +
                               "\" não pôde ser usada: " + text.toStdString();
                     loop.quit();
                   });
  QObject::connect(&image, &QImageCapture::readyForCaptureChanged, &loop, [&](bool ready) {
    if (ready) loop.quit();
  });
  camera.start();
  limit.start(kWaitMs);
  if (!image.isReadyForCapture() && failure.empty()) loop.exec();
  if (!failure.empty()) return Answer::error(failure);
  if (!image.isReadyForCapture())
    return Answer::error("A câmera \"" + device.description().toStdString() +
                         "\" não ficou pronta para a captura.");
  const QString path =
      QDir(QDir::tempPath()).filePath(QString::fromStdString("captura_" + r.msg_id + ".jpg"));
  QString saved;
  QObject::connect(&image, &QImageCapture::imageSaved, &loop, [&](int, const QString& file) {
    saved = file;
    loop.quit();
  });
  QObject::connect(&image, &QImageCapture::errorOccurred, &loop,
                   [&](int, QImageCapture::Error, const QString& text) {
                     failure = "A imagem da câmera não foi gravada: " + text.toStdString();
                     loop.quit();
                   });
  image.captureToFile(path);
  limit.start(kWaitMs);
  loop.exec();
  camera.stop();
  if (!failure.empty()) return Answer::error(failure);
  if (saved.isEmpty()) return Answer::error("A câmera não entregou a imagem a tempo.");
  return {true, "ARQUIVO", saved.toStdString()};
}

}  // namespace

void add_camera_subjects(HandlerTable& t) { t["CAPTURAR_WEBCAM"] = capture; }

}  // namespace connector
