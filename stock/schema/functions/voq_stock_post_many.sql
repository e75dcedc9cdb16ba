-- Several postings without a reservation origin in one call, in the order given, each exactly
-- as voq_stock_post makes it (its outcome, row key and document number per position). The
-- arrays run in parallel, one element per posting; the user, company and branch are common.
-- The posting locks of every product and warehouse come first, in key order, so two
-- workstations posting the same products in opposite orders never wait on each other in a
-- circle.
CREATE OR REPLACE FUNCTION voq_stock_post_many(
  p_data timestamp[], p_prod citext[], p_moty citext[], p_qtde numeric[], p_almx citext[],
  p_fiou citext[], p_fiin citext[], p_buac citext[], p_pror citext[], p_prom citext[],
  p_acer citext[], p_osit citext[], p_oser citext[], p_fiit citext[], p_docu citext[],
  p_memo citext[], p_custo numeric[], p_transf citext[], p_ignorar boolean[], p_cuse citext,
  p_ente citext, p_site citext)
RETURNS TABLE (ord integer, outcome text, kard_key bigint, document_number citext)
LANGUAGE plpgsql AS $$
DECLARE
  posted record;
BEGIN
  PERFORM voq_stock_lock_postings(p_prod::text[], p_almx::text[]);
  FOR i IN 1 .. COALESCE(array_length(p_prod, 1), 0) LOOP
    SELECT * INTO posted FROM voq_stock_post(p_data[i], p_prod[i], p_moty[i], p_qtde[i],
      p_almx[i], p_fiou[i], p_fiin[i], p_buac[i], p_pror[i], p_prom[i], p_acer[i], p_osit[i],
      p_oser[i], p_fiit[i], p_docu[i], p_memo[i], p_cuse, p_custo[i], p_transf[i],
      p_ignorar[i], p_ente, p_site);
    ord := i;
    outcome := posted.outcome;
    kard_key := posted.kard_key;
    document_number := posted.document_number;
    RETURN NEXT;
  END LOOP;
END $$;
