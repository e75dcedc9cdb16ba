-- The attribute-driven technical sheet: the names of an attribute in other languages, whether
-- its name heads its line and its place in the composed descriptions and code; the fragments
-- and fiscal defaults a value gives the finished product; and the value restrictions, which
-- are filled outside the system.
ALTER TABLE Product_Attribute_Definition
  ADD COLUMN IF NOT EXISTS patd_atribute_name_en citext,
  ADD COLUMN IF NOT EXISTS patd_atribute_name_es citext,
  ADD COLUMN IF NOT EXISTS patd_show_name smallint NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS patd_prod_desc_order integer,
  ADD COLUMN IF NOT EXISTS patd_prod_desc_short_order integer,
  ADD COLUMN IF NOT EXISTS patd_prod_bar__code_order integer;

ALTER TABLE Product_Attribute_Definition_Values
  ADD COLUMN IF NOT EXISTS padv_prod_desc citext,
  ADD COLUMN IF NOT EXISTS padv_prod_desc_short citext,
  ADD COLUMN IF NOT EXISTS padv_prod_desc_en citext,
  ADD COLUMN IF NOT EXISTS padv_prod_desc_es citext,
  ADD COLUMN IF NOT EXISTS padv_fal3_fkey citext,
  ADD COLUMN IF NOT EXISTS padv_class_fiscal citext,
  ADD COLUMN IF NOT EXISTS padv_trib_situ citext,
  ADD COLUMN IF NOT EXISTS padv_trib_situ_a citext,
  ADD COLUMN IF NOT EXISTS padv_cstp_fkey citext,
  ADD COLUMN IF NOT EXISTS padv_cstc_fkey citext,
  ADD COLUMN IF NOT EXISTS padv_csti_fkey citext,
  ADD COLUMN IF NOT EXISTS padv_lisv_fkey citext,
  ADD COLUMN IF NOT EXISTS padv_aliquota_pis numeric(19,4),
  ADD COLUMN IF NOT EXISTS padv_aliquota_cofins numeric(19,4),
  ADD COLUMN IF NOT EXISTS padv_icms numeric(19,4),
  ADD COLUMN IF NOT EXISTS padv_base_icms numeric(19,4),
  ADD COLUMN IF NOT EXISTS padv_ipi numeric(19,4),
  ADD COLUMN IF NOT EXISTS padv_iss numeric(19,4);

-- A value used with one attribute only with one of the companions listed for it.
CREATE TABLE IF NOT EXISTS Product_Attribute_Definition_Values_Restriction (
  padvr_pkey citext PRIMARY KEY DEFAULT NEWID(),
  padvr_patg_fkey citext NOT NULL,
  padvr_patd_fkey citext NOT NULL,
  padvr_padv_fkey citext NOT NULL,
  padvr_permite_patg_fkey citext NOT NULL,
  padvr_permite_patd_fkey citext NOT NULL,
  padvr_permite_padv_fkey citext NOT NULL
);
CREATE INDEX IF NOT EXISTS product_attribute_value_restriction_value
  ON Product_Attribute_Definition_Values_Restriction (padvr_patg_fkey, padvr_patd_fkey,
                                                      padvr_padv_fkey);

-- A value whose choice switches every restriction of the restricting value off.
CREATE TABLE IF NOT EXISTS Product_Attribute_Definition_Values_Restriction_Ex (
  pdvrx_pkey citext PRIMARY KEY DEFAULT NEWID(),
  pdvrx_patg_fkey citext NOT NULL,
  pdvrx_patd_fkey citext NOT NULL,
  pdvrx_padv_fkey citext NOT NULL,
  pdvrx_desliga_patg_fkey citext NOT NULL,
  pdvrx_desliga_patd_fkey citext NOT NULL,
  pdvrx_desliga_padv_fkey citext NOT NULL
);
CREATE INDEX IF NOT EXISTS product_attribute_value_restriction_ex_value
  ON Product_Attribute_Definition_Values_Restriction_Ex (pdvrx_patg_fkey, pdvrx_patd_fkey,
                                                         pdvrx_padv_fkey);
CREATE INDEX IF NOT EXISTS product_attributes_value ON Product_Attributes (prat_patd_fkey,
                                                                           prat_padv_fkey);
