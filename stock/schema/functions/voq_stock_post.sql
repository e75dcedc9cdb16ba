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
