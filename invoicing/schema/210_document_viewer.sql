-- The outgoing document viewer: the columns it shows that no earlier area has written yet, the
-- NF-e purposes its list offers.
ALTER TABLE Fiscal_Document_Out
  ADD COLUMN IF NOT EXISTS fiou_irrf_valor_retido_fonte_bc numeric(19,4),
  ADD COLUMN IF NOT EXISTS fiou_irrf_valor_retido_fonte numeric(19,4),
  ADD COLUMN IF NOT EXISTS fiou_prev_valor_retido_fonte_bc numeric(19,4),
  ADD COLUMN IF NOT EXISTS fiou_prev_valor_retido_fonte numeric(19,4),
  ADD COLUMN IF NOT EXISTS fiou_tall_memo citext;

ALTER TABLE Fiscal_Document_Out_Ex
  ADD COLUMN IF NOT EXISTS fiex_valor_despesas_importacao numeric(19,4),
  ADD COLUMN IF NOT EXISTS fiex_carr_rntc citext,
  ADD COLUMN IF NOT EXISTS fiex_nfse_descricao citext;

ALTER TABLE Fiscal_Document_Out_Item
  ADD COLUMN IF NOT EXISTS fiot_vIPIDevol numeric(19,4),
  ADD COLUMN IF NOT EXISTS fiot_ii_valor_aduaneiro numeric(19,4),
  ADD COLUMN IF NOT EXISTS fiot_prod_desc_tecn citext,
  ADD COLUMN IF NOT EXISTS fiot_prod_desc_tecn_print smallint,
  ADD COLUMN IF NOT EXISTS fiot_nfe_inf_adic citext,
  ADD COLUMN IF NOT EXISTS fiot_nfe_inf_adic_user citext;

ALTER TABLE Fiscal_Document_Out_Referenciada
  ADD COLUMN IF NOT EXISTS fdorf_referenciada_fiin_fkey citext,
  ADD COLUMN IF NOT EXISTS fdorf_referenciada_chave_acesso_avulsa citext;

CREATE TABLE IF NOT EXISTS SPED_NFe_finNFe (
  finNFe_id smallint PRIMARY KEY,
  finNFe_descricao citext
);
INSERT INTO SPED_NFe_finNFe (finNFe_id, finNFe_descricao) VALUES
  (1, 'NF-e normal'),
  (2, 'NF-e complementar'),
  (3, 'NF-e de ajuste'),
  (4, 'Devolução de mercadoria')
ON CONFLICT DO NOTHING;
