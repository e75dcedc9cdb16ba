#include "core/screens/dialogs/frmFoto.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <vector>

#include "core/data/marn_generic_work.h"
#include "core/interop/Cls_Interop.h"
#include "core/interop/interop_subjects.h"
#include "core/screens/dialogs/frmGeneric_Common.h"
#include "core/screens/dialogs/frmMemo.h"
#include "core/session/session_context.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/host.h"
#include "platform/ui/placement.h"
#include "platform/vb/strings.h"

namespace pictures {
namespace {

constexpr const char* kNoPicture = "EXCLUIR";

std::uint32_t le32(const unsigned char* p) {
  return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}
int be16(const unsigned char* p) { return (p[0] << 8) | p[1]; }

std::optional<PictureSize> bmp_size(const std::vector<unsigned char>& b) {
  if (b.size() < 26) return std::nullopt;
  const auto width = static_cast<std::int32_t>(le32(&b[18]));
  const auto height = static_cast<std::int32_t>(le32(&b[22]));  // negative: stored top-down
  if (width <= 0 || height == 0) return std::nullopt;
  return PictureSize{width, std::abs(height), PictureFormat::Bmp};
}

// Walks the JPEG segments to the frame header, which holds the size.
std::optional<PictureSize> jpeg_size(const std::vector<unsigned char>& b) {
  std::size_t i = 2;
  while (i + 4 <= b.size()) {
    if (b[i] != 0xFF) return std::nullopt;
    const unsigned char marker = b[i + 1];
    if (marker == 0xFF) {  // fill byte
      ++i;
      continue;
    }
    if (marker == 0xD8 || (marker >= 0xD0 && marker <= 0xD7) || marker == 0x01) {
      i += 2;
      continue;
    }
    const int length = be16(&b[i + 2]);
    if (length < 2) return std::nullopt;
    const bool frame =
        marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
    if (frame) {
      if (i + 9 > b.size()) return std::nullopt;
      const int height = be16(&b[i + 5]);
      const int width = be16(&b[i + 7]);
      if (width <= 0 || height <= 0) return std::nullopt;
      return PictureSize{width, height, PictureFormat::Jpeg};
    }
    i += 2 + static_cast<std::size_t>(length);
  }
  return std::nullopt;
}

// The signature, then the IHDR chunk with the width and height.
std::optional<PictureSize> png_size(const std::vector<unsigned char>& b) {
  static const unsigned char signature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  if (b.size() < 24 || !std::equal(std::begin(signature), std::end(signature), b.begin()) ||
      b[12] != 'I' || b[13] != 'H' || b[14] != 'D' || b[15] != 'R') {
    return std::nullopt;
  }
  const auto be32 = [&](std::size_t i) {
    return static_cast<std::int64_t>((static_cast<std::uint32_t>(b[i]) << 24) | (b[i + 1] << 16) |
                                     (b[i + 2] << 8) | b[i + 3]);
  };
  const std::int64_t width = be32(16);
  const std::int64_t height = be32(20);
  if (width <= 0 || height <= 0 || width > INT32_MAX || height > INT32_MAX) return std::nullopt;
  return PictureSize{static_cast<int>(width), static_cast<int>(height), PictureFormat::Png};
}

}  // namespace

std::optional<PictureSize> read_picture_size(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  // The header of a BMP, or the segments of a JPEG up to its frame header.
  std::vector<unsigned char> bytes(256 * 1024);
  in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  bytes.resize(static_cast<std::size_t>(in.gcount()));
  if (bytes.size() >= 2 && bytes[0] == 'B' && bytes[1] == 'M') return bmp_size(bytes);
  if (bytes.size() >= 3 && bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[2] == 0xFF) {
    return jpeg_size(bytes);
  }
  if (!bytes.empty() && bytes[0] == 0x89) return png_size(bytes);
  return std::nullopt;
}

}  // namespace pictures

frmFoto::frmFoto() : ui::Form("frmFoto") {
  SetCaption("Inserir Imagem");
  imgFoto.SetTag(pictures::kNoPicture);
  ui::Placement rows(*this);
  rows.wide(imgFoto);
  rows.row().field(lblFoto_Dimensao).field(chkFoto_Redimensionar);
  rows.buttons({cmdFoto_Abrir, cmdFoto_Novo, cmdCapturar_Webcam});
  rows.field(lblDescricao, txtDescricao);
  rows.buttons({cmdClose, cmdCancelar});
  cmdCancelar.SetCancel(true);
  cmdFoto_Abrir.Click = [this] { cmdFoto_Abrir_Click(); };
  cmdFoto_Novo.Click = [this] { cmdFoto_Novo_Click(); };
  cmdCapturar_Webcam.Click = [this] { cmdCapturar_Webcam_Click(); };
  chkFoto_Redimensionar.Click = [this] { chkFoto_Redimensionar_Click(); };
  cmdClose.Click = [this] { cmdClose_Click(); };
  cmdCancelar.Click = [this] { cmdCancelar_Click(); };
}

// A file that is not a picture is refused before anything changes, so the dialog never holds
// the path of a file it cannot show.
bool frmFoto::show_picture(const std::string& path) {
  const std::optional<pictures::PictureSize> size = pictures::read_picture_size(path);
  if (!size || size->format == pictures::PictureFormat::Png) return false;  // BMP or JPEG only
  imgFoto.SetPicture(path);
  imgFoto.SetTag(path);
  lblFoto_Dimensao.SetCaption("Dimensões: " + std::to_string(size->width) + " x " +
                              std::to_string(size->height) + " Pixels");
  return true;
}

void frmFoto::cmdFoto_Abrir_Click() {
  ui::FileDialogRequest request;
  request.title = "Procurar foto ou imagem...";
  request.filter = "Arquivos de Imagens (JPEG ou BITMAP)|*.bmp;*.jpg;*.jpeg";
  const std::optional<std::string> path = ui::host().file_dialog(request);
  if (!path || path->empty()) return;
  if (!show_picture(*path)) {
    ui::MsgBox(
        "Não foi possível carregar a imagem. Certifique-se de que ela é uma imagem válida do "
        "tipo BMP ou JPG.",
        ui::vbExclamation, generic_dialogs::kMessageTitle);
  }
}

void frmFoto::cmdFoto_Novo_Click() {
  imgFoto.SetPicture("");
  imgFoto.SetTag(pictures::kNoPicture);
  lblFoto_Dimensao.SetCaption("Dimensões: 0 x 0");
}

void frmFoto::cmdCapturar_Webcam_Click() {
  Marn_Generic::BusyWork busy("Capturando, aguarde...");
  Cls_Interop interop;
  std::string msg_id;
  std::string error;
  const bool ok =
      interop.Send_Message(Cls_Interop::kModuloConector, interop_subjects::CAPTURAR_WEBCAM, msg_id,
                           "", "1", error, Session().BranchCode, true);
  if (ok) {
    const std::string path = interop.Get_Simple_Response(msg_id);
    busy.end();
    if (path.empty() || !show_picture(path)) {
      ui::MsgBox(
          "Falha de Comunicação\nO Módulo VoqConector respondeu à mensagem enviada, porém não "
          "conseguiu capturar a imagem!",
          ui::vbCritical, generic_dialogs::kMessageTitle);
    }
    return;
  }
  busy.end();
  if (!vb::Trim(error).empty()) {
    frmMemo memo;
    memo.Load();
    memo.SetCaption("O Módulo VoqConector retornou o erro abaixo:");
    memo.txtMemo.SetText(error);
    memo.txtMemo.SetLocked(true);
    memo.txtMemo.SetBackColor(memo.BackColor());
    memo.cmdSave.SetVisible(false);
    memo.ShowModal();
    memo.Unload();
    return;
  }
  ui::MsgBox("Falha de Comunicação\nO Módulo VoqConector não respondeu à mensagem enviada!",
             ui::vbCritical, generic_dialogs::kMessageTitle);
}

void frmFoto::chkFoto_Redimensionar_Click() {
  imgFoto.SetStretch(chkFoto_Redimensionar.Value() == ui::vbChecked);
}

void frmFoto::cmdClose_Click() {
  const std::string& tag = imgFoto.Tag();
  if (tag.empty() || tag == pictures::kNoPicture) {
    ui::MsgBox("Selecione a imagem primeiro.", ui::vbExclamation, generic_dialogs::kMessageTitle);
    return;
  }
  if (vb::Trim(txtDescricao.Text()).empty()) {
    ui::MsgBox("Descreva a imagem selecionada.", ui::vbExclamation, generic_dialogs::kMessageTitle);
    return;
  }
  success_ = true;
  Hide();
}

void frmFoto::cmdCancelar_Click() {
  success_ = false;
  Hide();
}

void frmFoto::Form_QueryUnload(int& Cancel, int UnloadMode) {
  if (UnloadMode != ui::vbFormControlMenu) return;
  Cancel = 1;
  cmdCancelar_Click();
}
