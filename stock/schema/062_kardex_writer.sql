-- The free quantity of a posting: moves the session's balance row of the product in the
-- warehouse by `delta`, creating the row with the movement in it when the product has none
-- there (an entry looks at the session's company and branch, an exit at every row).
CREATE OR REPLACE FUNCTION voq_stock_move_free(p_ente citext, p_site citext, p_prod citext,
  p_almx citext, p_delta numeric, p_entry boolean) RETURNS void LANGUAGE plpgsql AS $$
BEGIN
  IF p_delta <> 0 THEN
    UPDATE Stock SET stoc_actu_qty = COALESCE(stoc_actu_qty, 0) + p_delta,
                     stoc_in___date = CASE WHEN p_entry THEN GETDATE() ELSE stoc_in___date END
     WHERE stoc_ente = p_ente AND stoc_site = p_site AND stoc_prod_fkey = p_prod
       AND stoc_almx_fkey = p_almx AND (p_entry OR stoc_seri_numb = '0');
    IF FOUND THEN
      RETURN;
    END IF;
  END IF;
  IF EXISTS (SELECT 1 FROM Stock WHERE stoc_prod_fkey = p_prod AND stoc_almx_fkey = p_almx
                AND (NOT p_entry OR (stoc_ente = p_ente AND stoc_site = p_site))) THEN
    RETURN;
  END IF;
  INSERT INTO Stock (stoc_pkey, stoc_ente, stoc_site, stoc_prod_fkey, stoc_almx_fkey,
    stoc_vali_date, stoc_seri_numb, stoc_actu_qty, stoc_in___date, stoc_lock_qty)
  SELECT NEWID(), p_ente, p_site, p_prod, almx_pkey, NULL, '0', p_delta, GETDATE(), 0
    FROM Almoxarifados WHERE almx_pkey = p_almx AND almx_pror_fkey IS NULL
  ON CONFLICT DO NOTHING;
END $$;

-- The kardex row writer: one row under the lock of its product and warehouse, linked to the
-- first source document given (whose number it takes; "" when that document does not exist),
-- and the replay from its minute on, in one call; a posting passes the change of its free
-- quantity too, made before the row, which records the balance. Returns the new key and the
-- document number.
CREATE OR REPLACE FUNCTION voq_kardex_write(
  p_data timestamp, p_prod citext, p_moty citext, p_tipo citext, p_qtde numeric, p_almx citext,
  p_fiou citext, p_fiin citext, p_buac citext, p_pror citext, p_prom citext, p_acer citext,
  p_osit citext, p_oser citext, p_fiit citext, p_docu citext, p_memo citext, p_cuse citext,
  p_custo numeric, p_transf citext, p_ignorar boolean, p_cust citext, p_dist citext,
  p_ente citext DEFAULT NULL, p_site citext DEFAULT NULL, p_free_delta numeric DEFAULT NULL)
RETURNS TABLE (kard_key bigint, document_number citext) LANGUAGE plpgsql AS $$
DECLARE
  link text := '';
  number citext := p_docu;
  new_key bigint;
BEGIN
  PERFORM pg_advisory_xact_lock(hashtextextended(lower(p_prod::text) || chr(1) || lower(p_almx::text), 0));
  IF p_free_delta IS NOT NULL THEN
    PERFORM voq_stock_move_free(p_ente, p_site, p_prod, p_almx, p_free_delta, upper(p_tipo) = 'E');
  END IF;
  IF btrim(COALESCE(p_fiou, '')) <> '' THEN
    link := 'fiou'; number := COALESCE((SELECT fiou_docu_numb FROM Fiscal_Document_Out WHERE fiou_pkey = p_fiou), '');
  ELSIF btrim(COALESCE(p_fiin, '')) <> '' THEN
    link := 'fiin'; number := COALESCE((SELECT fiin_code FROM Fiscal_Document_In WHERE fiin_pkey = p_fiin), '');
  ELSIF btrim(COALESCE(p_buac, '')) <> '' THEN
    link := 'buac'; number := COALESCE((SELECT buac_code FROM Buyer_Account WHERE buac_pkey = p_buac), '');
  ELSIF btrim(COALESCE(p_pror, '')) <> '' THEN
    link := 'pror';
    EXECUTE 'SELECT pror_docu_numb FROM Production_Order WHERE pror_pkey = $1' INTO number USING p_pror;
    number := COALESCE(number, '');
  ELSIF btrim(COALESCE(p_acer, '')) <> '' THEN
    link := 'acer';
    EXECUTE 'SELECT acer_docu_numb FROM Acerto_Financeiro WHERE acer_pkey = $1' INTO number USING p_acer;
    number := COALESCE(number, '');
  ELSIF btrim(COALESCE(p_osit, '')) <> '' THEN
    link := 'osit';
    EXECUTE 'SELECT oser_docu_numb FROM OS_Itens INNER JOIN OS ON osit_oser_fkey = oser_pkey WHERE osit_pkey = $1'
      INTO number USING p_osit;
    number := COALESCE(number, '');
  ELSIF btrim(COALESCE(p_oser, '')) <> '' THEN
    link := 'oser';
    EXECUTE 'SELECT oser_docu_numb FROM OS WHERE oser_pkey = $1' INTO number USING p_oser;
    number := COALESCE(number, '');
  END IF;

  INSERT INTO Kardex (kard_data, kard_regi_date, kard_moty_fkey, kard_moty_desc, kard_tipo,
    kard_prod_fkey, kard_qtde, kard_actu_qtde, kard_lock_qtde, kard_fiou_fkey, kard_fiin_fkey,
    kard_buac_fkey, kard_pror_fkey, kard_prom_fkey, kard_acer_fkey, kard_osit_fkey,
    kard_oser_fkey, kard_fiit_fkey, kard_docu_numb, kard_memo, kard_cuse_fkey, kard_custo_medio,
    kard_custo, kard_almx_fkey, kard_transf_almx_chave, kard_custo_ignorar_recalculo,
    kard_terceiros_cust_fkey, kard_terceiros_dist_fkey)
  SELECT p_data, GETDATE(), p_moty,
    COALESCE((SELECT moty_desc FROM Moviment_Type WHERE moty_pkey = p_moty), ''), p_tipo, p_prod,
    p_qtde, COALESCE(balance.free, 0), COALESCE(balance.reserved, 0),
    CASE WHEN link = 'fiou' THEN p_fiou END, CASE WHEN link = 'fiin' THEN p_fiin END,
    CASE WHEN link = 'buac' THEN p_buac END, CASE WHEN link = 'pror' THEN p_pror END,
    CASE WHEN link = 'pror' AND btrim(COALESCE(p_prom, '')) <> '' THEN p_prom END,
    CASE WHEN link = 'acer' THEN p_acer END, CASE WHEN link = 'osit' THEN p_osit END,
    CASE WHEN link = 'oser' THEN p_oser END, NULLIF(p_fiit, ''), number, p_memo, p_cuse, 0,
    p_custo, p_almx, CASE WHEN btrim(COALESCE(p_transf, '')) <> '' THEN p_transf END, COALESCE(p_ignorar, false),
    CASE WHEN btrim(COALESCE(p_cust, '')) <> '' THEN p_cust END,
    CASE WHEN btrim(COALESCE(p_cust, '')) = '' AND btrim(COALESCE(p_dist, '')) <> '' THEN p_dist END
    FROM (SELECT sum(stoc_actu_qty) AS free, sum(stoc_lock_qty) AS reserved FROM Stock
           WHERE stoc_prod_fkey = p_prod AND stoc_almx_fkey = p_almx) AS balance
  RETURNING kard_pkey INTO new_key;

  PERFORM voq_recalculate_kardex(p_prod, p_almx, p_data);
  kard_key := new_key;
  document_number := number;
  RETURN NEXT;
END $$;

-- A posting without a reservation origin in one call: 'still' for a product that never moves
-- stock (a service or the direct-sale family), 'refused' for a type of no known kind (nothing
-- written), 'nothing' for a type that moves no stock, else 'posted' with the row's key and
-- document number, its free quantity moved (an entry adds a positive quantity, an exit takes
-- it) and the kardex replayed.
CREATE OR REPLACE FUNCTION voq_stock_post(
  p_data timestamp, p_prod citext, p_moty citext, p_qtde numeric, p_almx citext,
  p_fiou citext, p_fiin citext, p_buac citext, p_pror citext, p_prom citext, p_acer citext,
  p_osit citext, p_oser citext, p_fiit citext, p_docu citext, p_memo citext, p_cuse citext,
  p_custo numeric, p_transf citext, p_ignorar boolean, p_ente citext, p_site citext)
RETURNS TABLE (outcome text, kard_key bigint, document_number citext) LANGUAGE plpgsql AS $$
DECLARE
  kind text;
  moves boolean;
BEGIN
  IF COALESCE((SELECT prod_service <> 0 OR btrim(COALESCE(prod_fal3_fkey, '')) = '01999999'
                 FROM Product WHERE prod_pkey = p_prod), false) THEN
    outcome := 'still';
    RETURN NEXT;
    RETURN;
  END IF;
  SELECT upper(btrim(COALESCE(moty_tipo, ''))), COALESCE(moty_movi_esto, 0) <> 0
    INTO kind, moves FROM Moviment_Type WHERE moty_pkey = p_moty;
  IF COALESCE(kind, '') NOT IN ('E', 'S') THEN
    outcome := 'refused';
  ELSIF NOT moves THEN
    outcome := 'nothing';
  ELSE
    outcome := 'posted';
    SELECT w.kard_key, w.document_number INTO kard_key, document_number
      FROM voq_kardex_write(p_data, p_prod, p_moty, kind::citext, p_qtde, p_almx, p_fiou, p_fiin,
        p_buac, p_pror, p_prom, p_acer, p_osit, p_oser, p_fiit, p_docu, p_memo, p_cuse,
        p_custo, p_transf, p_ignorar, NULL::citext, NULL::citext, p_ente, p_site,
        CASE WHEN kind = 'E' THEN GREATEST(p_qtde, 0) ELSE -p_qtde END) w;
  END IF;
  RETURN NEXT;
END $$;
