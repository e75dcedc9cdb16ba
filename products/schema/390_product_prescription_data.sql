-- The prescription data of a product that the agronomic prescription shows and prints: its
-- chemical group, concentration, class, formulation and mode of application, the printed
-- texts and the seven protective-equipment flags.
ALTER TABLE Product_Receita
  ADD COLUMN IF NOT EXISTS prre_grqm_fkey citext,
  ADD COLUMN IF NOT EXISTS prre_concen citext,
  ADD COLUMN IF NOT EXISTS prre_classe citext,
  ADD COLUMN IF NOT EXISTS prre_formul citext,
  ADD COLUMN IF NOT EXISTS prre_aplica citext,
  ADD COLUMN IF NOT EXISTS prre_manejo citext,
  ADD COLUMN IF NOT EXISTS prre_precau citext,
  ADD COLUMN IF NOT EXISTS prre_socorr citext,
  ADD COLUMN IF NOT EXISTS prre_antido citext,
  ADD COLUMN IF NOT EXISTS prre_meioam citext,
  ADD COLUMN IF NOT EXISTS prre_dispos citext,
  ADD COLUMN IF NOT EXISTS prre_avent smallint,
  ADD COLUMN IF NOT EXISTS prre_bota smallint,
  ADD COLUMN IF NOT EXISTS prre_chapeu smallint,
  ADD COLUMN IF NOT EXISTS prre_luva smallint,
  ADD COLUMN IF NOT EXISTS prre_macaca smallint,
  ADD COLUMN IF NOT EXISTS prre_mascar smallint,
  ADD COLUMN IF NOT EXISTS prre_oculos smallint;
