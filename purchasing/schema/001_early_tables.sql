-- Tables of this area that earlier areas read, with the columns known so far; the issue that
-- builds this area completes them in later files.

-- Items of a supplier quotation request.
CREATE TABLE Quotation_Distributor_Iten (
  qdit_pkey citext PRIMARY KEY,
  qdit_qudi_fkey citext,
  qdit_sequ citext,
  qdit_prod_fkey citext,
  qdit_qty numeric(19,4),
  qdit_qty_converted numeric(19,4),
  qdit_tamanho integer,
  qdit_unit_pric numeric(19,4),
  qdit_subtotal numeric(19,4),
  qdit_disc_rate numeric(19,4),
  qdit_disc_valu numeric(19,4),
  qdit_tax1_rate numeric(19,4),
  qdit_tax1_redu numeric(19,4),
  qdit_tax2_rate numeric(19,4),
  qdit_tota_tax2 numeric(19,4),
  qdit_deli_date timestamp,
  qdit_type citext,
  qdit_sell_code citext,
  qdit_prod_desc citext,
  qdit_part_numb citext,
  qdit_pumc_fkey citext,
  qdit_memo citext,
  qdit_peso_liquido_unitario numeric(19,4),
  qdit_perc_iva numeric(19,4),
  qdit_icms_valor_base_subst_trib numeric(19,4),
  qdit_icms_valor_subst_trib numeric(19,4),
  qdit_proq_id_atendido integer
);

-- Items of a purchase order.
CREATE TABLE Buy_Order_Iten (
  buoi_pkey citext PRIMARY KEY,
  buoi_buyo_fkey citext,
  buoi_prod_fkey citext,
  buoi_prod_desc citext,
  buoi_qty numeric(19,4),
  buoi_deli_qty numeric(19,4),
  buoi_canc_qty numeric(19,4),
  buoi_unit_pric numeric(19,4),
  buoi_deli_date timestamp,
  buoi_pumc_fkey citext
);
