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
