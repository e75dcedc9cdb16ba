// Forms laid out by placement rows, rendered offscreen: captions beside their fields, fields at
// the width their length asks for whatever the window's width, areas across the window, buttons
// of one width at the right edge.
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <cstdlib>

#include "platform/ui/ui.h"
#include "platform/ui_qt/tests/qt_test_support.h"

namespace ui_qt_test {
namespace {

class PlacedForm : public ui::Form {
 public:
  PlacedForm() : ui::Form("frmPlaced") {
    SetCaption("Cadastro");
    txtCodigo.SetMaxLength(6);
    txtNome.SetMaxLength(40);
    lblNome.SetCaption("Nome");
    ui::Placement form(*this);
    form.field("Código", txtCodigo).field(lblNome, txtNome);
    form.row().field("Cidade", txtCidade).field("UF", txtUF);
    form.wide(fraOpcoes).wide(lstItens).buttons({cmdOk, cmdCancelar});
    ui::Placement options(fraOpcoes);
    options.field(chkAtivo);
    txtUF.SetMaxLength(2);
    cmdOk.SetCaption("OK");
    cmdCancelar.SetCaption("Cancelar a operação");
  }
  ui::TextBox txtCodigo{this, "txtCodigo"};
  ui::Label lblNome{this, "lblNome"};
  ui::TextBox txtNome{this, "txtNome"};
  ui::TextBox txtCidade{this, "txtCidade"};
  ui::TextBox txtUF{this, "txtUF"};
  ui::Frame fraOpcoes{this, "fraOpcoes"};
  ui::CheckBox chkAtivo{this, "chkAtivo"};
  ui::ListBox lstItens{this, "lstItens"};
  ui::CommandButton cmdOk{this, "cmdOk"};
  ui::CommandButton cmdCancelar{this, "cmdCancelar"};
};

class PlacementLayoutTest : public QtHostTest {
 protected:
  void SetUp() override {
    form.Show();
    settle();
    view = host.view(form);
    ASSERT_NE(view, nullptr);
  }
  void TearDown() override { form.Unload(); }
  QRect in_body(const ui::Control& c) {
    QWidget* w = widget_of(host, c);
    return QRect(w->mapTo(view->body(), QPoint(0, 0)), w->size());
  }
  QLabel* caption_of(const ui::Control& c) const { return view->binding(c)->hint_label(); }

  PlacedForm form;
  ui_qt::FormView* view = nullptr;
};

TEST_F(PlacementLayoutTest, CaptionsLineUpAndFieldsKeepTheirWidth) {
  const QRect codigo = in_body(form.txtCodigo);
  const QRect nome = in_body(form.txtNome);
  ASSERT_NE(caption_of(form.txtCodigo), nullptr);
  EXPECT_EQ(caption_of(form.txtCodigo)->text(), QStringLiteral("Código"));
  const QRect caption = caption_of(form.txtCodigo)->geometry();
  EXPECT_LT(caption.right(), codigo.left());
  EXPECT_NEAR(caption.center().y(), codigo.center().y(), 4);
  // The label control captions its field in the caption column; the fields start together.
  EXPECT_LT(in_body(form.lblNome).right(), nome.left());
  EXPECT_EQ(codigo.left(), nome.left());
  EXPECT_EQ(codigo.left(), in_body(form.txtCidade).left());
  EXPECT_LT(codigo.width(), nome.width());
  EXPECT_LT(in_body(form.txtUF).width(), codigo.width());
  // A wider window gives the fields nothing and the areas everything.
  const int list_before = in_body(form.lstItens).width();
  view->window()->resize(view->window()->width() + 300, view->window()->height());
  settle();
  EXPECT_EQ(in_body(form.txtCodigo).width(), codigo.width());
  EXPECT_EQ(in_body(form.txtNome).width(), nome.width());
  EXPECT_GE(in_body(form.lstItens).width(), list_before + 250);
}

TEST_F(PlacementLayoutTest, ButtonsShareOneWidthAtTheRightEdge) {
  view->window()->resize(view->window()->width() + 300, view->window()->height());
  settle();
  const QRect ok = in_body(form.cmdOk);
  const QRect cancel = in_body(form.cmdCancelar);
  EXPECT_EQ(ok.width(), cancel.width());
  EXPECT_EQ(ok.top(), cancel.top());
  EXPECT_LT(ok.right(), cancel.left());
  EXPECT_GT(cancel.right(), view->body()->width() - 30);
  EXPECT_LT(ok.width(), view->body()->width() / 2);
  // The frame and its check box sit above the list, across the window.
  EXPECT_LT(in_body(form.fraOpcoes).bottom(), in_body(form.lstItens).top());
  EXPECT_GT(in_body(form.fraOpcoes).width(), view->body()->width() - 30);
}

// A frame that holds nothing is not drawn; a long sentence wraps instead of widening the window.
class BoxesForm : public ui::Form {
 public:
  BoxesForm() : ui::Form("frmCaixas") {
    lblAviso.SetCaption(
        "ATENÇÃO! Apenas alguns clientes de e-mail recebem o arquivo como anexo automaticamente; "
        "nos demais, anexe o arquivo exportado à mão antes de enviar a mensagem.");
    ui::Placement(*this).wide(fraVazio).wide(fraCheio).wide(lblAviso).wide(picVazia).wide(picFaixa);
    picFaixa.SetBackColor(ui::RGB(0, 0, 128));
    ui::Placement(fraCheio).field(chkAtivo);
  }
  ui::Frame fraVazio{this, "fraVazio"};
  ui::Frame fraCheio{this, "fraCheio"};
  ui::CheckBox chkAtivo{this, "chkAtivo"};
  ui::Label lblAviso{this, "lblAviso"};
  ui::PictureBox picVazia{this, "picVazia"};
  ui::PictureBox picFaixa{this, "picFaixa"};  // a coloured strip is drawn
};

TEST_F(QtHostTest, EmptyFramesAreNotDrawnAndLongCaptionsWrap) {
  BoxesForm form;
  form.Show();
  settle();
  EXPECT_FALSE(widget_of(host, form.fraVazio)->isVisible());
  EXPECT_TRUE(widget_of(host, form.fraCheio)->isVisible());
  EXPECT_FALSE(widget_of(host, form.picVazia)->isVisible());
  EXPECT_TRUE(widget_of(host, form.picFaixa)->isVisible());
  QWidget* window = host.view(form)->window();
  EXPECT_LT(window->width(), 800);
  auto* label = qobject_cast<QLabel*>(widget_of(host, form.lblAviso));
  ASSERT_NE(label, nullptr);
  EXPECT_TRUE(label->wordWrap());
  form.Unload();
}

// Two lists that share a window's height: when one is hidden the other takes it all, and takes
// its share back when the first shows again.
// The lists sit in a frame on a tab page, below a field, as a panel of a summary screen does:
// the frame grows with them instead of leaving the page's height empty below it.
class TwoListsForm : public ui::Form {
 public:
  TwoListsForm() : ui::Form("frmDuasListas") {
    SetCaption("Listas");
    ui::Placement(*this).wide(tabPaineis);
    ui::Placement(tabPaineis, 0).wide(fraPainel);
    ui::Placement(fraPainel).field("Período:", txtPeriodo).wide(lstGrade).wide(lstGrafico);
  }
  ui::TabControl tabPaineis{this, "tabPaineis", 1};
  ui::Frame fraPainel{this, "fraPainel"};
  ui::TextBox txtPeriodo{this, "txtPeriodo"};
  ui::ListBox lstGrade{this, "lstGrade"};
  ui::ListBox lstGrafico{this, "lstGrafico"};
};

TEST_F(QtHostTest, AHiddenAreaGivesItsHeightToTheAreaShown) {
  TwoListsForm form;
  form.Show();
  settle();
  host.view(form)->window()->resize(600, 500);
  settle();
  QWidget* chart = widget_of(host, form.lstGrafico);
  QWidget* frame = widget_of(host, form.fraPainel);
  EXPECT_GT(frame->height(), 500 * 3 / 4);
  const int shared = chart->height();
  form.lstGrade.SetVisible(false);
  settle();
  EXPECT_GT(chart->height(), shared + shared / 2);
  form.lstGrade.SetVisible(true);
  settle();
  EXPECT_NEAR(chart->height(), shared, 2);
  form.Unload();
}

// Values shown in boxes of their own on a tab page: the rates and balances of a card, a look-up's
// description.
class ValuesForm : public ui::Form {
 public:
  ValuesForm() : ui::Form("frmValores") {
    SetCaption("Valores");
    txtCodigo.SetMaxLength(20);
    ui::Placement page(tabDados, 0);
    page.row()
        .field("Código:", txtCodigo)
        .field("Fabricante:", perFabricante)
        .field("Saldo Físico:", panSaldo);
    page.row().field("%ICMS:", panICMS).field("%Base ICMS:", panBase).field("%IPI:", panIPI);
    page.row().field("Criação:", panCriacao).field("Usuário:", panUsuario);
  }
  std::vector<ui::Panel*> values() {
    return {&panSaldo, &panICMS, &panBase, &panIPI, &panCriacao, &panUsuario};
  }
  ui::TabControl tabDados{this, "tabDados", 2};
  ui::TextBox txtCodigo{this, "txtCodigo"};
  ui::CodeDescription perFabricante{this, "perFabricante"};
  ui::Panel panSaldo{this, "panSaldo"};
  ui::Panel panICMS{this, "panICMS"};
  ui::Panel panBase{this, "panBase"};
  ui::Panel panIPI{this, "panIPI"};
  ui::Panel panCriacao{this, "panCriacao"};
  ui::Panel panUsuario{this, "panUsuario"};
};

// The widgets inside `root` that run past their parent or are given less than they ask.
std::vector<std::string> overflowing(QWidget* root) {
  std::vector<std::string> found;
  for (QWidget* w : root->findChildren<QWidget*>()) {
    if (!w->isVisibleTo(root) || w->parentWidget() == nullptr) continue;
    const std::string name = w->metaObject()->className() + std::string(" in ") +
                             w->parentWidget()->metaObject()->className();
    if (!w->parentWidget()->rect().contains(w->geometry())) found.push_back(name + " runs past");
    // A tab bar scrolls its tabs by design.
    if (qobject_cast<QTabBar*>(w) == nullptr && w->width() < w->minimumSizeHint().width())
      found.push_back(name + " squeezed");
    if (const auto* label = qobject_cast<QLabel*>(w);
        label != nullptr &&
        label->fontMetrics().horizontalAdvance(label->text()) > label->contentsRect().width()) {
      found.push_back(name + " text cut: " + label->text().toStdString());
    }
  }
  return found;
}

TEST_F(QtHostTest, LongValuesEndInAnEllipsisWithinTheirBoxesAndTheWindowKeepsItsSize) {
  ValuesForm form;
  form.Show();
  settle();
  QWidget* window = host.view(form)->window();
  const QSize opened = window->size();
  QWidget* page = host.view(form)->body();
  EXPECT_EQ(overflowing(page), std::vector<std::string>{});
  // A value box is as tall as the field beside it.
  EXPECT_EQ(widget_of(host, form.panSaldo)->height(), widget_of(host, form.txtCodigo)->height());

  // A box's border shows on every side, on the tab page's background too: it stands out from
  // what is beside it.
  const QImage picture = window->grab().toImage();
  for (ui::Panel* panel : form.values()) {
    QWidget* box = widget_of(host, *panel);
    const QPoint right = box->mapTo(window, QPoint(box->width() - 1, box->height() / 2));
    const QPoint bottom = box->mapTo(window, QPoint(box->width() / 2, box->height() - 1));
    const QPoint beside = box->mapTo(window, QPoint(box->width() + 1, box->height() / 2));
    for (const QPoint& edge : {right, bottom}) {
      EXPECT_GE(std::abs(qGray(picture.pixel(edge)) - qGray(picture.pixel(beside))), 32)
          << panel->Name();
    }
  }
  // Inside, a value box has the colour of button faces: it does not pass for a field to type in.
  const auto inside = [&](QWidget* w) {
    return qGray(picture.pixel(w->mapTo(window, QPoint(w->width() - 5, w->height() / 2))));
  };
  const int field = inside(widget_of(host, form.txtCodigo));
  for (ui::Panel* panel : form.values())
    EXPECT_LE(inside(widget_of(host, *panel)), field - 8) << panel->Name();

  const std::string date = "28/12/2026 09:33:25";
  const std::string long_name = "ACME FERRAMENTAS E ACESSÓRIOS INDUSTRIAIS DO BRASIL LTDA ME";
  for (ui::Panel* panel : form.values()) panel->SetCaption(date + " 1.234.567,8900 UN");
  form.perFabricante.SetDescription(long_name);
  settle();
  EXPECT_EQ(window->size(), opened);
  EXPECT_EQ(overflowing(page), std::vector<std::string>{});
  auto* description = widget_as<QLabel>(host, form.perFabricante);
  ASSERT_NE(description, nullptr);
  EXPECT_TRUE(description->text().endsWith(QChar(0x2026))) << description->text().toStdString();
  EXPECT_EQ(description->toolTip(), QString::fromStdString(long_name));

  // A value that fits is shown whole again, without the tooltip.
  form.perFabricante.SetDescription("ACME");
  form.panCriacao.SetCaption(date);
  settle();
  EXPECT_EQ(description->text(), QStringLiteral("ACME"));
  EXPECT_TRUE(description->toolTip().isEmpty());
  auto* created = widget_of(host, form.panCriacao)->findChild<QLabel*>();
  ASSERT_NE(created, nullptr);
  EXPECT_EQ(created->text(), QString::fromStdString(date));
  form.Unload();
}

// A card whose last field has a caption far longer than the others, and a search button after a
// field in the middle of a row.
class LongCaptionForm : public ui::Form {
 public:
  LongCaptionForm() : ui::Form("frmLongo") {
    SetCaption("Transportadora");
    for (ui::TextBox* t : {&txtEndereco, &txtNumero, &txtCidade, &txtUF, &txtNCM, &txtCEST})
      t->SetMaxLength(10);
    txtFrete.SetMaxLength(8);
    cmdCEST.SetCaption("...");
    ui::Placement form(*this);
    form.row().field("Endereço", txtEndereco).field("Número", txtNumero);
    form.row().field("Cidade", txtCidade).field("UF", txtUF);
    form.row().field("NCM", txtNCM).field("CEST", txtCEST).field(cmdCEST);
    form.field("%Frete padrão sobre Total dos Produtos nos Pedidos de Compra:", txtFrete);
  }
  ui::TextBox txtEndereco{this, "txtEndereco"};
  ui::TextBox txtNumero{this, "txtNumero"};
  ui::TextBox txtCidade{this, "txtCidade"};
  ui::TextBox txtUF{this, "txtUF"};
  ui::TextBox txtNCM{this, "txtNCM"};
  ui::TextBox txtCEST{this, "txtCEST"};
  ui::CommandButton cmdCEST{this, "cmdCEST"};
  ui::TextBox txtFrete{this, "txtFrete"};
};

TEST_F(QtHostTest, ALongLoneCaptionRunsOnWithItsFieldAndAButtonSitsBesideItsField) {
  LongCaptionForm form;
  form.Show();
  settle();
  ui_qt::FormView* view = host.view(form);
  const auto at = [&](const ui::Control& c) {
    QWidget* w = widget_of(host, c);
    return QRect(w->mapTo(view->body(), QPoint(0, 0)), w->size());
  };
  QLabel* long_caption = view->binding(form.txtFrete)->hint_label();
  ASSERT_NE(long_caption, nullptr);
  const QRect caption(long_caption->mapTo(view->body(), QPoint(0, 0)), long_caption->size());
  // The other fields keep close to their own short captions.
  EXPECT_LT(at(form.txtEndereco).left(), caption.center().x());
  EXPECT_EQ(at(form.txtEndereco).left(), at(form.txtCidade).left());
  // The long caption's field follows it on its row.
  EXPECT_GT(at(form.txtFrete).left(), caption.right());
  EXPECT_LT(at(form.txtFrete).left() - caption.right(), 16);
  EXPECT_NEAR(at(form.txtFrete).center().y(), caption.center().y(), 4);
  // The search button right after the CEST field, not in a column of its own far away.
  EXPECT_GT(at(form.cmdCEST).left(), at(form.txtCEST).right());
  EXPECT_LT(at(form.cmdCEST).left() - at(form.txtCEST).right(), 8);
  EXPECT_NEAR(at(form.cmdCEST).center().y(), at(form.txtCEST).center().y(), 4);
  form.Unload();
}

}  // namespace
}  // namespace ui_qt_test
