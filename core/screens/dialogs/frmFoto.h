// frmFoto: the picture dialog ("Inserir Imagem"). The user opens a BMP or JPEG file or captures
// one through the connector, clears it, describes it and may fit it to its frame. OK needs a
// picture and a description; afterwards the caller reads Success, the picture's path in the
// Tag of imgFoto ("EXCLUIR" when none is shown) and txtDescricao. Callers create a fresh one.
#pragma once

#include <optional>
#include <string>

#include "platform/ui/check_box.h"
#include "platform/ui/command_button.h"
#include "platform/ui/form.h"
#include "platform/ui/label.h"
#include "platform/ui/picture_box.h"
#include "platform/ui/text_box.h"

namespace pictures {

enum class PictureFormat { Bmp, Jpeg, Png };

struct PictureSize {
  int width = 0;
  int height = 0;
  PictureFormat format = PictureFormat::Bmp;
};

// The size in pixels of a BMP, JPEG or PNG file, read from its header; null when the file is
// not one of those or cannot be read.
std::optional<PictureSize> read_picture_size(const std::string& path);

}  // namespace pictures

class frmFoto : public ui::Form {
 public:
  frmFoto();

  bool Success() const { return success_; }

  ui::Image imgFoto{this, "imgFoto"};
  ui::Label lblFoto_Dimensao{this, "lblFoto_Dimensao", "Dimensões: 0 x 0"};
  ui::CheckBox chkFoto_Redimensionar{this, "chkFoto_Redimensionar",
                                     "Redimensionar para caber na tela"};
  ui::CommandButton cmdFoto_Abrir{this, "cmdFoto_Abrir", "&Abrir"};
  ui::CommandButton cmdFoto_Novo{this, "cmdFoto_Novo", "&Limpar"};
  ui::CommandButton cmdCapturar_Webcam{this, "cmdCapturar_Webcam", "Capturar WebCam"};
  ui::Label lblDescricao{this, "lblDescricao", "Descrição:"};
  ui::TextBox txtDescricao{this, "txtDescricao"};
  ui::CommandButton cmdClose{this, "cmdClose", "&OK"};
  ui::CommandButton cmdCancelar{this, "cmdCancelar", "&Cancelar"};

  void cmdFoto_Abrir_Click();
  void cmdFoto_Novo_Click();
  void cmdCapturar_Webcam_Click();
  void chkFoto_Redimensionar_Click();
  void cmdClose_Click();
  void cmdCancelar_Click();

 protected:
  void Form_QueryUnload(int& Cancel, int UnloadMode) override;

 private:
  // Shows the picture file when it is a picture; false (nothing changed) otherwise.
  bool show_picture(const std::string& path);

  bool success_ = false;
};
