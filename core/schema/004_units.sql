-- Unit conversions of document items, and the three item tables that point to them: tables of
-- later areas (stock, purchasing, invoicing), created here with the columns known so far for
-- their own areas to complete. Written so that another file may declare the same table too.

-- One shared conversion: pumc_orig_qtde of the origin unit equal pumc_dest_qtde of the
-- destination unit.
CREATE TABLE IF NOT EXISTS Product_Unit_Conversion (pumc_pkey citext PRIMARY KEY);
ALTER TABLE Product_Unit_Conversion
  ADD COLUMN IF NOT EXISTS pumc_orig_unme_fkey citext,
  ADD COLUMN IF NOT EXISTS pumc_orig_qtde numeric(19,6),
  ADD COLUMN IF NOT EXISTS pumc_dest_unme_fkey citext,
  ADD COLUMN IF NOT EXISTS pumc_dest_qtde numeric(19,6),
  ADD COLUMN IF NOT EXISTS pumc_regi_date timestamp;

-- Items of a supplier quotation request.
CREATE TABLE IF NOT EXISTS Quotation_Distributor_Iten (qdit_pkey citext PRIMARY KEY);
ALTER TABLE Quotation_Distributor_Iten
  ADD COLUMN IF NOT EXISTS qdit_qudi_fkey citext,
  ADD COLUMN IF NOT EXISTS qdit_sequ citext,
  ADD COLUMN IF NOT EXISTS qdit_prod_fkey citext,
  ADD COLUMN IF NOT EXISTS qdit_qty numeric(19,4),
  ADD COLUMN IF NOT EXISTS qdit_qty_converted numeric(19,4),
  ADD COLUMN IF NOT EXISTS qdit_tamanho integer,
  ADD COLUMN IF NOT EXISTS qdit_unit_pric numeric(19,4),
  ADD COLUMN IF NOT EXISTS qdit_subtotal numeric(19,4),
  ADD COLUMN IF NOT EXISTS qdit_disc_rate numeric(19,4),
  ADD COLUMN IF NOT EXISTS qdit_disc_valu numeric(19,4),
  ADD COLUMN IF NOT EXISTS qdit_tax1_rate numeric(19,4),
  ADD COLUMN IF NOT EXISTS qdit_tax1_redu numeric(19,4),
  ADD COLUMN IF NOT EXISTS qdit_tax2_rate numeric(19,4),
  ADD COLUMN IF NOT EXISTS qdit_tota_tax2 numeric(19,4),
  ADD COLUMN IF NOT EXISTS qdit_deli_date timestamp,
  ADD COLUMN IF NOT EXISTS qdit_type citext,
  ADD COLUMN IF NOT EXISTS qdit_sell_code citext,
  ADD COLUMN IF NOT EXISTS qdit_prod_desc citext,
  ADD COLUMN IF NOT EXISTS qdit_part_numb citext,
  ADD COLUMN IF NOT EXISTS qdit_pumc_fkey citext,
  ADD COLUMN IF NOT EXISTS qdit_memo citext,
  ADD COLUMN IF NOT EXISTS qdit_peso_liquido_unitario numeric(19,4),
  ADD COLUMN IF NOT EXISTS qdit_perc_iva numeric(19,4),
  ADD COLUMN IF NOT EXISTS qdit_icms_valor_base_subst_trib numeric(19,4),
  ADD COLUMN IF NOT EXISTS qdit_icms_valor_subst_trib numeric(19,4),
  ADD COLUMN IF NOT EXISTS qdit_proq_id_atendido integer;

-- Items of a purchase order.
CREATE TABLE IF NOT EXISTS Buy_Order_Iten (buoi_pkey citext PRIMARY KEY);
ALTER TABLE Buy_Order_Iten
  ADD COLUMN IF NOT EXISTS buoi_buyo_fkey citext,
  ADD COLUMN IF NOT EXISTS buoi_prod_fkey citext,
  ADD COLUMN IF NOT EXISTS buoi_prod_desc citext,
  ADD COLUMN IF NOT EXISTS buoi_qty numeric(19,4),
  ADD COLUMN IF NOT EXISTS buoi_deli_qty numeric(19,4),
  ADD COLUMN IF NOT EXISTS buoi_canc_qty numeric(19,4),
  ADD COLUMN IF NOT EXISTS buoi_unit_pric numeric(19,4),
  ADD COLUMN IF NOT EXISTS buoi_deli_date timestamp,
  ADD COLUMN IF NOT EXISTS buoi_pumc_fkey citext;

-- Items of an outbound fiscal document.
CREATE TABLE IF NOT EXISTS Fiscal_Document_Out_Item (fiot_pkey citext PRIMARY KEY);
ALTER TABLE Fiscal_Document_Out_Item
  ADD COLUMN IF NOT EXISTS fiot_fiou_fkey citext,
  ADD COLUMN IF NOT EXISTS fiot_prod_fkey citext,
  ADD COLUMN IF NOT EXISTS fiot_qty numeric(19,4),
  ADD COLUMN IF NOT EXISTS fiot_kard_fkey citext,
  ADD COLUMN IF NOT EXISTS fiot_remessa_kard_fkey citext,
  ADD COLUMN IF NOT EXISTS fiot_remessa_almx_fkey citext,
  ADD COLUMN IF NOT EXISTS fiot_osit_fkey citext,
  ADD COLUMN IF NOT EXISTS fiot_pumc_fkey citext;
