-- Confected products: a technical sheet whose base line (prmi_composicao_base = 1) carries the
-- base product cut to a width and a length, plus the splice that lengthens it; its other lines
-- are the items laid along the length, the width or neither, possibly at a centre-to-centre
-- spacing.
CREATE TABLE IF NOT EXISTS Confeccao_Tipo_Emenda (
  cfcte_id integer PRIMARY KEY CHECK (cfcte_id BETWEEN 0 AND 2147483647),
  cfcte_grupo citext,
  cfcte_nome citext NOT NULL,
  cfcte_sigla citext,
  cfcte_descricao citext,
  cfcte_adicao_comprimento numeric(19,4) NOT NULL DEFAULT 0
);

ALTER TABLE Product_Mount_Iten
  ADD COLUMN IF NOT EXISTS prmi_composicao_base smallint NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS prmi_composicao_base_qty numeric(19,4),
  ADD COLUMN IF NOT EXISTS prmi_composicao_base_compr numeric(19,4),
  ADD COLUMN IF NOT EXISTS prmi_composicao_base_compr_emenda_embutida numeric(19,4),
  ADD COLUMN IF NOT EXISTS prmi_composicao_base_largr numeric(19,4),
  ADD COLUMN IF NOT EXISTS prmi_cfcte_id integer,
  ADD COLUMN IF NOT EXISTS prmi_composicao_orientacao citext,
  ADD COLUMN IF NOT EXISTS prmi_composicao_centro numeric(19,4);

-- The confection searches count the base lines of each product's sheet.
CREATE INDEX IF NOT EXISTS product_mount_iten_base
  ON Product_Mount_Iten (prmi_prmo_fkey) WHERE prmi_composicao_base = 1;
CREATE INDEX IF NOT EXISTS product_composition_link
  ON Product (prod_prco_fkey) WHERE prod_prco_fkey IS NOT NULL;

-- The settings of the composition wizards and of the stock entries by confection and by
-- assembly. A database that already holds a key keeps its row.
INSERT INTO VOQ_Setting (sett_pkey, sett_type, sett_valu, sett_desc, sett_modu) VALUES
  ('PRODUCT_MOUNT_FACTORY', 'S', '', 'Fabricante (chave) dos produtos confeccionados e montados', 'VoqMarn'),
  ('CONFEC_DESC_TECN_OBRIG_FACT', 'S', '', 'Fabricantes (chaves seguidas de |) cujos produtos base exigem a descrição técnica da confecção', 'VoqMarn'),
  ('STOCK_CONFEC_ENTR_MOVI_TYPE', 'S', '', 'Tipo de movimento (chave) da entrada do produto confeccionado', 'VoqMarn'),
  ('STOCK_CONFEC_SAIDA_MOVI_TYPE', 'S', '', 'Tipo de movimento (chave) da saída dos insumos da confecção', 'VoqMarn'),
  ('STOCK_MOUNT_ENTR_MOVI_TYPE', 'S', '', 'Tipo de movimento (chave) da entrada do produto montado', 'VoqMarn'),
  ('STOCK_MOUNT_SAIDA_MOVI_TYPE', 'S', '', 'Tipo de movimento (chave) da saída dos insumos da montagem', 'VoqMarn')
ON CONFLICT DO NOTHING;
