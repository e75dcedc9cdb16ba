-- What a provisional product of a budget line holds for the product the conversion makes from
-- it: manufacturer, level-3 family, texts, prices and margins of the four lists, purchase
-- price, taxes and fiscal codes. The technical-sheet and the composition kinds hold the same.
ALTER TABLE Product_Mount_Budget_Product
  ADD COLUMN IF NOT EXISTS prbm_fact_fkey citext,
  ADD COLUMN IF NOT EXISTS prbm_fal3_fkey citext,
  ADD COLUMN IF NOT EXISTS prbm_desc citext,
  ADD COLUMN IF NOT EXISTS prbm_alia citext,
  ADD COLUMN IF NOT EXISTS prbm_unit citext,
  ADD COLUMN IF NOT EXISTS prbm_gain_perc numeric(19,4),
  ADD COLUMN IF NOT EXISTS prbm_sell_price numeric(19,4),
  ADD COLUMN IF NOT EXISTS prbm_gain_per2 numeric(19,4),
  ADD COLUMN IF NOT EXISTS prbm_sell_pric2 numeric(19,4),
  ADD COLUMN IF NOT EXISTS prbm_gain_per3 numeric(19,4),
  ADD COLUMN IF NOT EXISTS prbm_sell_pric3 numeric(19,4),
  ADD COLUMN IF NOT EXISTS prbm_gain_per4 numeric(19,4),
  ADD COLUMN IF NOT EXISTS prbm_sell_pric4 numeric(19,4),
  ADD COLUMN IF NOT EXISTS prbm_buy__pric numeric(19,4),
  ADD COLUMN IF NOT EXISTS prbm_defa_tax1 numeric(19,4),
  ADD COLUMN IF NOT EXISTS prbm_defa_tax2 numeric(19,4),
  ADD COLUMN IF NOT EXISTS prbm_defa_tax1_basi numeric(19,4),
  ADD COLUMN IF NOT EXISTS prbm_trib_situ citext,
  ADD COLUMN IF NOT EXISTS prbm_fisc_clas citext;

ALTER TABLE Product_Composition_Budget_Product
  ADD COLUMN IF NOT EXISTS prbc_fact_fkey citext,
  ADD COLUMN IF NOT EXISTS prbc_fal3_fkey citext,
  ADD COLUMN IF NOT EXISTS prbc_desc citext,
  ADD COLUMN IF NOT EXISTS prbc_alia citext,
  ADD COLUMN IF NOT EXISTS prbc_unit citext,
  ADD COLUMN IF NOT EXISTS prbc_gain_perc numeric(19,4),
  ADD COLUMN IF NOT EXISTS prbc_sell_price numeric(19,4),
  ADD COLUMN IF NOT EXISTS prbc_gain_per2 numeric(19,4),
  ADD COLUMN IF NOT EXISTS prbc_sell_pric2 numeric(19,4),
  ADD COLUMN IF NOT EXISTS prbc_gain_per3 numeric(19,4),
  ADD COLUMN IF NOT EXISTS prbc_sell_pric3 numeric(19,4),
  ADD COLUMN IF NOT EXISTS prbc_gain_per4 numeric(19,4),
  ADD COLUMN IF NOT EXISTS prbc_sell_pric4 numeric(19,4),
  ADD COLUMN IF NOT EXISTS prbc_buy__pric numeric(19,4),
  ADD COLUMN IF NOT EXISTS prbc_defa_tax1 numeric(19,4),
  ADD COLUMN IF NOT EXISTS prbc_defa_tax2 numeric(19,4),
  ADD COLUMN IF NOT EXISTS prbc_defa_tax1_basi numeric(19,4),
  ADD COLUMN IF NOT EXISTS prbc_trib_situ citext,
  ADD COLUMN IF NOT EXISTS prbc_fisc_clas citext;
