-- Reference tables (BASAUX): codes with their Spanish and Basque texts.

-- Aid types.
CREATE TABLE Tipos_Ayudas (
  TA_CODAYUDA TEXT(2) COLLATE JETTEXT NOT NULL PRIMARY KEY,
  TA_DESAYUDA TEXT(255) COLLATE JETTEXT,
  TA_DESAYUDA_EUS TEXT(255) COLLATE JETTEXT
);
INSERT INTO Tipos_Ayudas (TA_CODAYUDA, TA_DESAYUDA, TA_DESAYUDA_EUS) VALUES
  ('AC', 'Acciones complementarias de inserción', 'Gizarteratzeko ekintza osagarriak'),
  ('ES', 'Empresas de inserción', 'Gizarteratzeko enpresak'),
  ('IL', 'Itinerarios de inserción laboral', 'Laneratzeko ibilbideak'),
  ('80', 'Formación y empleo para colectivos desfavorecidos', 'Kolektibo ahulentzako prestakuntza eta enplegua'),
  ('87', 'Proyectos singulares de inserción', 'Gizarteratzeko proiektu bereziak'),
  ('GV', 'Formación para el empleo', 'Enplegurako prestakuntza');

-- Action types of the training programme with their screen codes.
CREATE TABLE Tabla_TIAC_TIJUS_TR (
  CODACC SMALLINT NOT NULL PRIMARY KEY,
  DESCCAS TEXT(255) COLLATE JETTEXT,
  DESCEUS TEXT(255) COLLATE JETTEXT,
  TIPOJUS TEXT(255) COLLATE JETTEXT
);
INSERT INTO Tabla_TIAC_TIJUS_TR (CODACC, DESCCAS, DESCEUS, TIPOJUS) VALUES
  (1, 'Curso', 'Ikastaroa', '0901'),
  (2, 'Curso con prácticas', 'Ikastaroa praktikekin', '0903'),
  (3, 'Prácticas', 'Praktikak', '1302'),
  (4, 'Acción asesorada', 'Aholkatutako ekintza', '0904'),
  (5, 'Acción asesorada con formación complementaria', 'Aholkatutako ekintza prestakuntza osagarriarekin', '0904|FC94'),
  (6, 'Seminarios', 'Mintegiak', '1201'),
  (7, 'Publicaciones', 'Argitalpenak', '1202'),
  (8, 'Maquetas y modelos', 'Maketak eta ereduak', '1301'),
  (9, 'Seminarios y publicaciones', 'Mintegiak eta argitalpenak', '1201|1202'),
  (10, 'Formación individual: curso', 'Banakako prestakuntza: ikastaroa', '92CU'),
  (11, 'Formación individual: prácticas o becas', 'Banakako prestakuntza: praktikak edo bekak', '92PR'),
  (12, 'Formación individual: curso y prácticas', 'Banakako prestakuntza: ikastaroa eta praktikak', '92CP');

-- Municipalities: code (province and municipality), name and province.
CREATE TABLE Tabla_Municipios (
  RNCECMUN TEXT(5) COLLATE JETTEXT NOT NULL PRIMARY KEY,
  MUTANMUN TEXT(100) COLLATE JETTEXT,
  MUTAPROV TEXT(50) COLLATE JETTEXT
);
INSERT INTO Tabla_Municipios (RNCECMUN, MUTANMUN, MUTAPROV) VALUES
  ('48001', 'Abadiño', 'Bizkaia'),
  ('48013', 'Barakaldo', 'Bizkaia'),
  ('48015', 'Basauri', 'Bizkaia'),
  ('48016', 'Berango', 'Bizkaia'),
  ('48020', 'Bilbao', 'Bizkaia'),
  ('48027', 'Durango', 'Bizkaia'),
  ('48036', 'Galdakao', 'Bizkaia'),
  ('48044', 'Getxo', 'Bizkaia'),
  ('48046', 'Gernika-Lumo', 'Bizkaia'),
  ('48054', 'Leioa', 'Bizkaia'),
  ('48069', 'Mungia', 'Bizkaia'),
  ('48078', 'Portugalete', 'Bizkaia'),
  ('48082', 'Santurtzi', 'Bizkaia'),
  ('48084', 'Sestao', 'Bizkaia'),
  ('48090', 'Erandio', 'Bizkaia'),
  ('01059', 'Vitoria-Gasteiz', 'Araba/Álava'),
  ('20069', 'Donostia-San Sebastián', 'Gipuzkoa'),
  ('20045', 'Irun', 'Gipuzkoa');

-- Economic activities (CNAE-93, three digits): group and text; CNA93_1 marks
-- the codes the look-up lists.
CREATE TABLE CNAE93_DG (
  CNAE93 TEXT(3) COLLATE JETTEXT NOT NULL PRIMARY KEY,
  CNAE93_G TEXT(5) COLLATE JETTEXT,
  CNAE93_T TEXT(255) COLLATE JETTEXT,
  CNA93_1 TEXT(5) COLLATE JETTEXT
);
INSERT INTO CNAE93_DG (CNAE93, CNAE93_G, CNAE93_T) VALUES
  ('011', 'A', 'Producción agrícola'),
  ('151', 'DA', 'Industria cárnica'),
  ('158', 'DA', 'Fabricación de otros productos alimenticios'),
  ('221', 'DE', 'Edición'),
  ('281', 'DJ', 'Fabricación de elementos metálicos para la construcción'),
  ('452', 'F', 'Construcción general de inmuebles y obras de ingeniería civil'),
  ('454', 'F', 'Acabado de edificios y obras'),
  ('521', 'G', 'Comercio al por menor en establecimientos no especializados'),
  ('553', 'H', 'Restaurantes'),
  ('602', 'I', 'Otros tipos de transporte terrestre'),
  ('722', 'K', 'Consulta y suministro de programas de informática'),
  ('747', 'K', 'Actividades industriales de limpieza'),
  ('801', 'M', 'Enseñanza primaria'),
  ('804', 'M', 'Formación permanente y otras actividades de enseñanza'),
  ('853', 'N', 'Actividades de servicios sociales'),
  ('900', 'O', 'Actividades de saneamiento público'),
  ('913', 'O', 'Otras actividades asociativas');
UPDATE CNAE93_DG SET CNA93_1 = CNAE93_G;

-- Occupations (CNO): code, text and group, in that order, as the look-up
-- reads them; CNO_1 marks the codes it lists, CNO_2 is the code's level.
CREATE TABLE Tabla_CNO (
  ID_CNO TEXT(4) COLLATE JETTEXT NOT NULL PRIMARY KEY,
  DESC_T TEXT(255) COLLATE JETTEXT,
  DESC_G TEXT(255) COLLATE JETTEXT,
  CNO_1 TEXT(5) COLLATE JETTEXT,
  CNO_2 TEXT(5) COLLATE JETTEXT
);
INSERT INTO Tabla_CNO (ID_CNO, DESC_G, DESC_T) VALUES
  ('01', 'Dirección', 'Dirección de las empresas y de las administraciones públicas'),
  ('20', 'Técnicos', 'Profesionales de las ciencias físicas, químicas y matemáticas'),
  ('30', 'Técnicos', 'Técnicos de las ciencias físicas, químicas e ingenierías'),
  ('40', 'Administrativos', 'Empleados en servicios contables, financieros y de apoyo'),
  ('50', 'Servicios', 'Trabajadores de los servicios de restauración'),
  ('53', 'Comercio', 'Dependientes de comercio y asimilados'),
  ('60', 'Agricultura', 'Trabajadores cualificados en actividades agrícolas'),
  ('70', 'Construcción', 'Trabajadores en obras estructurales de construcción'),
  ('75', 'Industria', 'Trabajadores de la industria de la alimentación'),
  ('90', 'No cualificados', 'Trabajadores no cualificados en servicios'),
  ('96', 'No cualificados', 'Peones de la construcción'),
  ('98', 'No cualificados', 'Peones del transporte y descargadores');
UPDATE Tabla_CNO SET CNO_1 = 'S', CNO_2 = '2';

-- Legal forms: a letter and its names besides the code and descriptions.
CREATE TABLE Tabla_Formas_Juridicas (
  CODIGO TEXT(2) COLLATE JETTEXT NOT NULL PRIMARY KEY,
  ID_LETRA TEXT(1) COLLATE JETTEXT,
  DESC_CAS TEXT(255) COLLATE JETTEXT,
  DESC_EUS TEXT(255) COLLATE JETTEXT,
  NOMBRE_C TEXT(100) COLLATE JETTEXT,
  NOMBRE_E TEXT(100) COLLATE JETTEXT
);
INSERT INTO Tabla_Formas_Juridicas (CODIGO, ID_LETRA, DESC_CAS, DESC_EUS, NOMBRE_C, NOMBRE_E) VALUES
  ('01', 'A', 'Sociedad anónima', 'Sozietate anonimoa', 'S.A.', 'S.A.'),
  ('02', 'B', 'Sociedad de responsabilidad limitada', 'Erantzukizun mugatuko sozietatea', 'S.L.', 'S.M.'),
  ('03', 'F', 'Sociedad cooperativa', 'Kooperatiba', 'S.Coop.', 'Koop.E.'),
  ('04', 'G', 'Asociación o fundación', 'Elkartea edo fundazioa', 'Asociación', 'Elkartea'),
  ('05', 'P', 'Corporación local', 'Toki-korporazioa', 'Ayuntamiento', 'Udala'),
  ('06', 'Q', 'Organismo autónomo', 'Erakunde autonomoa', 'Organismo', 'Erakundea'),
  ('07', 'J', 'Sociedad civil', 'Sozietate zibila', 'S.C.', 'S.Z.');

-- Months.
CREATE TABLE Tabla_Meses (
  IDMES TEXT(2) COLLATE JETTEXT NOT NULL PRIMARY KEY,
  NOMMESC TEXT(20) COLLATE JETTEXT,
  NOMMESE TEXT(20) COLLATE JETTEXT
);
INSERT INTO Tabla_Meses (IDMES, NOMMESC, NOMMESE) VALUES
  ('01', 'Enero', 'Urtarrila'), ('02', 'Febrero', 'Otsaila'), ('03', 'Marzo', 'Martxoa'),
  ('04', 'Abril', 'Apirila'), ('05', 'Mayo', 'Maiatza'), ('06', 'Junio', 'Ekaina'),
  ('07', 'Julio', 'Uztaila'), ('08', 'Agosto', 'Abuztua'), ('09', 'Septiembre', 'Iraila'),
  ('10', 'Octubre', 'Urria'), ('11', 'Noviembre', 'Azaroa'), ('12', 'Diciembre', 'Abendua');

-- Sex: "1" man, "2" woman.
CREATE TABLE Tabla_Sexo (
  CODIGO TEXT(1) COLLATE JETTEXT NOT NULL PRIMARY KEY,
  DESC_CAS TEXT(255) COLLATE JETTEXT,
  DESC_EUS TEXT(255) COLLATE JETTEXT
);
INSERT INTO Tabla_Sexo (CODIGO, DESC_CAS, DESC_EUS) VALUES
  ('1', 'Hombre', 'Gizona'),
  ('2', 'Mujer', 'Emakumea');

-- Countries of the European Union other than Spain, by their two-letter code:
-- the participant screens store the first two characters of the chosen entry.
CREATE TABLE Tabla_Paises (
  CODIGO TEXT(3) COLLATE JETTEXT NOT NULL PRIMARY KEY,
  DESC_CAS TEXT(255) COLLATE JETTEXT,
  DESC_EUS TEXT(255) COLLATE JETTEXT
);
INSERT INTO Tabla_Paises (CODIGO, DESC_CAS, DESC_EUS) VALUES
  ('DE', 'Alemania', 'Alemania'),
  ('AT', 'Austria', 'Austria'),
  ('BE', 'Bélgica', 'Belgika'),
  ('FR', 'Francia', 'Frantzia'),
  ('GR', 'Grecia', 'Grezia'),
  ('IE', 'Irlanda', 'Irlanda'),
  ('IT', 'Italia', 'Italia'),
  ('NL', 'Países Bajos', 'Herbehereak'),
  ('PL', 'Polonia', 'Polonia'),
  ('PT', 'Portugal', 'Portugal'),
  ('GB', 'Reino Unido', 'Erresuma Batua'),
  ('SE', 'Suecia', 'Suedia');

-- Contract types: codes of three characters, as the participants' columns keep them.
CREATE TABLE Tabla_Tipo_Contrato (
  CODIGO TEXT(3) COLLATE JETTEXT NOT NULL PRIMARY KEY,
  DESC_CAS TEXT(255) COLLATE JETTEXT,
  DESC_EUS TEXT(255) COLLATE JETTEXT
);
INSERT INTO Tabla_Tipo_Contrato (CODIGO, DESC_CAS, DESC_EUS) VALUES
  ('001', 'Indefinido', 'Mugagabea'),
  ('002', 'Temporal', 'Aldi baterakoa'),
  ('003', 'En prácticas', 'Praktiketakoa'),
  ('004', 'Para la formación', 'Prestakuntzarakoa'),
  ('005', 'Obra o servicio', 'Obra edo zerbitzurakoa'),
  ('006', 'Otros', 'Besteak');

-- Working time of a contract: codes of two characters.
CREATE TABLE Tabla_Jornada_Contrato (
  CODIGO TEXT(2) COLLATE JETTEXT NOT NULL PRIMARY KEY,
  DESC_CAS TEXT(255) COLLATE JETTEXT,
  DESC_EUS TEXT(255) COLLATE JETTEXT
);
INSERT INTO Tabla_Jornada_Contrato (CODIGO, DESC_CAS, DESC_EUS) VALUES
  ('01', 'Jornada completa', 'Lanaldi osoa'),
  ('02', 'Jornada parcial', 'Lanaldi partziala');

-- Expense types of invoices: "01" is the invoice itself (choosing it recalls
-- the invoicing rules), "06" asks what the expense is.
CREATE TABLE Tabla_Tipo_Gasto (
  CODIGO TEXT(2) COLLATE JETTEXT NOT NULL PRIMARY KEY,
  DESC_CAS TEXT(255) COLLATE JETTEXT,
  DESC_EUS TEXT(255) COLLATE JETTEXT
);
INSERT INTO Tabla_Tipo_Gasto (CODIGO, DESC_CAS, DESC_EUS) VALUES
  ('01', 'Factura', 'Faktura'),
  ('02', 'Material didáctico', 'Irakaskuntzako materiala'),
  ('03', 'Seguros', 'Aseguruak'),
  ('04', 'Alquileres', 'Alokairuak'),
  ('05', 'Otros gastos', 'Beste gastu batzuk'),
  ('06', 'Varios (especificar)', 'Denetarikoak (zehaztu)');

-- Identifications of an invoice's expense, each as the screens treat it:
-- "01" management costs, "02" consumption (refused), "03" teaching material,
-- "04" rent of premises (with their surfaces), "05" rent of equipment (totalled
-- with "04"), "06" external teachers, "07" miscellaneous (saying what it is).
CREATE TABLE Tabla_Identificacion_Gasto (
  CODIGO TEXT(2) COLLATE JETTEXT NOT NULL PRIMARY KEY,
  DESC_CAS TEXT(255) COLLATE JETTEXT,
  DESC_EUS TEXT(255) COLLATE JETTEXT
);
INSERT INTO Tabla_Identificacion_Gasto (CODIGO, DESC_CAS, DESC_EUS) VALUES
  ('01', 'Gestión', 'Kudeaketa'),
  ('02', 'Consumos', 'Kontsumoak'),
  ('03', 'Material didáctico', 'Irakaskuntzako materiala'),
  ('04', 'Alquiler de locales', 'Lokalen alokairua'),
  ('05', 'Alquiler de equipos', 'Ekipoen alokairua'),
  ('06', 'Profesorado externo', 'Kanpoko irakasleak'),
  ('07', 'Varios', 'Denetarikoak');

-- Payment methods.
CREATE TABLE Tabla_Forma_Pago (
  CODIGO TEXT(2) COLLATE JETTEXT NOT NULL PRIMARY KEY,
  DESC_CAS TEXT(255) COLLATE JETTEXT,
  DESC_EUS TEXT(255) COLLATE JETTEXT
);
INSERT INTO Tabla_Forma_Pago (CODIGO, DESC_CAS, DESC_EUS) VALUES
  ('01', 'Transferencia', 'Transferentzia'),
  ('02', 'Cheque', 'Txekea'),
  ('03', 'Efectivo', 'Eskudirua'),
  ('04', 'Domiciliación', 'Helbideratzea'),
  ('99', 'Otra forma de pago', 'Beste ordainketa modu bat');

-- Activities of own staff, only those the action's totals count: "01"
-- teaching (a direct cost, with its work report), "02" to "04" management
-- (with the general-expenses certificate), "04" the miscellaneous one that
-- asks what it is.
CREATE TABLE Tabla_Tipo_Actividad (
  CODIGO TEXT(2) COLLATE JETTEXT NOT NULL PRIMARY KEY,
  DESC_CAS TEXT(255) COLLATE JETTEXT,
  DESC_EUS TEXT(255) COLLATE JETTEXT
);
INSERT INTO Tabla_Tipo_Actividad (CODIGO, DESC_CAS, DESC_EUS) VALUES
  ('01', 'Docencia', 'Irakaskuntza'),
  ('02', 'Gestión: coordinación', 'Kudeaketa: koordinazioa'),
  ('03', 'Gestión: orientación', 'Kudeaketa: orientazioa'),
  ('04', 'Gestión: varios', 'Kudeaketa: denetarikoak');

-- Orders and groupings of the person picker.
CREATE TABLE Tabla_Orden_Grupo (
  CODIGO TEXT(2) COLLATE JETTEXT NOT NULL PRIMARY KEY,
  DESC_CAS TEXT(255) COLLATE JETTEXT,
  DESC_EUS TEXT(255) COLLATE JETTEXT
);
INSERT INTO Tabla_Orden_Grupo (CODIGO, DESC_CAS, DESC_EUS) VALUES
  ('00', 'Ninguno', 'Bat ere ez'),
  ('01', 'NIF de la entidad', 'Entitatearen IFZ'),
  ('02', 'Nombre de la entidad', 'Entitatearen izena'),
  ('03', 'Expediente', 'Espedientea'),
  ('04', 'Acción', 'Ekintza'),
  ('05', 'DNI', 'NAN'),
  ('06', 'Nombre', 'Izena'),
  ('07', 'Apellido 1', '1. Deitura'),
  ('08', 'Apellido 2', '2. Deitura');

-- Risks of social exclusion.
CREATE TABLE Tabla_Riesgo_Exclusion_Social (
  CODIGO TEXT(2) COLLATE JETTEXT NOT NULL PRIMARY KEY,
  DESC_CAS TEXT(255) COLLATE JETTEXT,
  DESC_EUS TEXT(255) COLLATE JETTEXT
);
INSERT INTO Tabla_Riesgo_Exclusion_Social (CODIGO, DESC_CAS, DESC_EUS) VALUES
  ('01', 'Perceptores de renta básica', 'Oinarrizko errentaren hartzaileak'),
  ('02', 'Parados de larga duración', 'Iraupen luzeko langabeak'),
  ('03', 'Personas con discapacidad', 'Desgaitasuna duten pertsonak'),
  ('04', 'Personas inmigrantes', 'Etorkinak'),
  ('05', 'Jóvenes sin cualificación', 'Kualifikaziorik gabeko gazteak'),
  ('06', 'Otros colectivos', 'Beste kolektibo batzuk');

-- Academic qualifications ("01" to "11"), in the groups the participant
-- summary counts: "01" to "03" no studies, "04" and "05" secondary, "06" and
-- "07" compulsory secondary, "08" to "11" university; "09" has its diplomas
-- (T13) and "10" its degrees (T14).
CREATE TABLE T01_Titulaciones_Academicas (
  CODIGO TEXT(2) COLLATE JETTEXT NOT NULL PRIMARY KEY,
  DESC_CAS TEXT(255) COLLATE JETTEXT,
  DESC_EUS TEXT(255) COLLATE JETTEXT
);
INSERT INTO T01_Titulaciones_Academicas (CODIGO, DESC_CAS, DESC_EUS) VALUES
  ('01', 'Sin estudios', 'Ikasketarik gabe'),
  ('02', 'Estudios primarios', 'Lehen mailako ikasketak'),
  ('03', 'Certificado de escolaridad', 'Eskolaritza ziurtagiria'),
  ('04', 'Bachillerato', 'Batxilergoa'),
  ('05', 'Formación profesional', 'Lanbide heziketa'),
  ('06', 'Graduado escolar', 'Eskola graduatua'),
  ('07', 'Educación secundaria obligatoria (ESO)', 'Derrigorrezko bigarren hezkuntza (DBH)'),
  ('08', 'Estudios universitarios de primer ciclo', 'Unibertsitateko lehen zikloko ikasketak'),
  ('09', 'Diplomatura', 'Diplomatura'),
  ('10', 'Licenciatura', 'Lizentziatura'),
  ('11', 'Doctorado', 'Doktoretza');

-- Professional families: codes of four characters.
CREATE TABLE T02_Familia_Profesional (
  CODIGO TEXT(4) COLLATE JETTEXT NOT NULL PRIMARY KEY,
  DESC_CAS TEXT(255) COLLATE JETTEXT,
  DESC_EUS TEXT(255) COLLATE JETTEXT
);
INSERT INTO T02_Familia_Profesional (CODIGO, DESC_CAS, DESC_EUS) VALUES
  ('0001', 'Administración', 'Administrazioa'),
  ('0002', 'Comercio y marketing', 'Merkataritza eta marketina'),
  ('0003', 'Edificación y obra civil', 'Eraikuntza eta obra zibila'),
  ('0004', 'Hostelería y turismo', 'Ostalaritza eta turismoa'),
  ('0005', 'Informática', 'Informatika'),
  ('0006', 'Servicios socioculturales', 'Gizarte eta kultur zerbitzuak'),
  ('0007', 'Fabricación mecánica', 'Fabrikazio mekanikoa');

-- Business activities.
CREATE TABLE T04_Actividad_Empresarial (
  CODIGO TEXT(2) COLLATE JETTEXT NOT NULL PRIMARY KEY,
  DESC_CAS TEXT(255) COLLATE JETTEXT,
  DESC_EUS TEXT(255) COLLATE JETTEXT
);
INSERT INTO T04_Actividad_Empresarial (CODIGO, DESC_CAS, DESC_EUS) VALUES
  ('01', 'Agricultura y pesca', 'Nekazaritza eta arrantza'),
  ('02', 'Industria', 'Industria'),
  ('03', 'Construcción', 'Eraikuntza'),
  ('04', 'Comercio', 'Merkataritza'),
  ('05', 'Hostelería', 'Ostalaritza'),
  ('06', 'Otros servicios', 'Beste zerbitzu batzuk');

-- Contract modalities.
CREATE TABLE T07_Modalidad_Contratos (
  CODIGO TEXT(2) COLLATE JETTEXT NOT NULL PRIMARY KEY,
  DESC_CAS TEXT(255) COLLATE JETTEXT,
  DESC_EUS TEXT(255) COLLATE JETTEXT
);
INSERT INTO T07_Modalidad_Contratos (CODIGO, DESC_CAS, DESC_EUS) VALUES
  ('01', 'Indefinido ordinario', 'Mugagabe arrunta'),
  ('02', 'Indefinido de fomento', 'Sustapeneko mugagabea'),
  ('03', 'Temporal de obra o servicio', 'Obra edo zerbitzurako aldi baterakoa'),
  ('04', 'Eventual por circunstancias de la producción', 'Ekoizpen-egoerengatiko behin-behinekoa'),
  ('05', 'Interinidad', 'Bitartekotasuna'),
  ('06', 'En prácticas', 'Praktiketakoa'),
  ('07', 'Para la formación', 'Prestakuntzarakoa');

-- Target groups of the training programme.
CREATE TABLE T08_Colectivo (
  CODIGO TEXT(2) COLLATE JETTEXT NOT NULL PRIMARY KEY,
  DESC_CAS TEXT(255) COLLATE JETTEXT,
  DESC_EUS TEXT(255) COLLATE JETTEXT
);
INSERT INTO T08_Colectivo (CODIGO, DESC_CAS, DESC_EUS) VALUES
  ('01', 'Desempleados', 'Langabeak'),
  ('02', 'Ocupados', 'Landunak'),
  ('03', 'Jóvenes menores de 25 años', '25 urtetik beherako gazteak'),
  ('04', 'Mujeres', 'Emakumeak'),
  ('05', 'Mayores de 45 años', '45 urtetik gorakoak'),
  ('06', 'Personas con discapacidad', 'Desgaitasuna duten pertsonak');

-- Target groups of the insertion programme.
CREATE TABLE T08_Colectivo_LA (
  CODIGO TEXT(2) COLLATE JETTEXT NOT NULL PRIMARY KEY,
  DESC_CAS TEXT(255) COLLATE JETTEXT,
  DESC_EUS TEXT(255) COLLATE JETTEXT
);
INSERT INTO T08_Colectivo_LA (CODIGO, DESC_CAS, DESC_EUS) VALUES
  ('01', 'Perceptores de renta básica', 'Oinarrizko errentaren hartzaileak'),
  ('02', 'Parados de larga duración', 'Iraupen luzeko langabeak'),
  ('03', 'Personas con discapacidad', 'Desgaitasuna duten pertsonak'),
  ('04', 'Personas inmigrantes', 'Etorkinak'),
  ('05', 'Jóvenes en riesgo de exclusión', 'Bazterketa-arriskuko gazteak');

-- Professional categories.
CREATE TABLE T09_Categoria_Profesional (
  CODIGO TEXT(2) COLLATE JETTEXT NOT NULL PRIMARY KEY,
  DESC_CAS TEXT(255) COLLATE JETTEXT,
  DESC_EUS TEXT(255) COLLATE JETTEXT
);
INSERT INTO T09_Categoria_Profesional (CODIGO, DESC_CAS, DESC_EUS) VALUES
  ('01', 'Directivo', 'Zuzendaria'),
  ('02', 'Técnico superior', 'Goi mailako teknikaria'),
  ('03', 'Técnico medio', 'Erdi mailako teknikaria'),
  ('04', 'Administrativo', 'Administraria'),
  ('05', 'Oficial', 'Ofiziala'),
  ('06', 'Peón', 'Peoia');

-- Training modes.
CREATE TABLE T10_Modalidad_Formacion (
  CODIGO TEXT(2) COLLATE JETTEXT NOT NULL PRIMARY KEY,
  DESC_CAS TEXT(255) COLLATE JETTEXT,
  DESC_EUS TEXT(255) COLLATE JETTEXT
);
INSERT INTO T10_Modalidad_Formacion (CODIGO, DESC_CAS, DESC_EUS) VALUES
  ('01', 'Presencial', 'Aurrez aurrekoa'),
  ('02', 'A distancia', 'Urrutikoa'),
  ('03', 'Mixta', 'Mistoa'),
  ('06', 'Otras', 'Besteak');

-- Length of professional experience.
CREATE TABLE T11_Tiempo_Experiencia_Profesional (
  CODIGO TEXT(2) COLLATE JETTEXT NOT NULL PRIMARY KEY,
  DESC_CAS TEXT(255) COLLATE JETTEXT,
  DESC_EUS TEXT(255) COLLATE JETTEXT
);
INSERT INTO T11_Tiempo_Experiencia_Profesional (CODIGO, DESC_CAS, DESC_EUS) VALUES
  ('01', 'Sin experiencia', 'Esperientziarik gabe'),
  ('02', 'Menos de 1 año', 'Urtebete baino gutxiago'),
  ('03', 'De 1 a 3 años', '1 eta 3 urte bitartean'),
  ('04', 'De 3 a 5 años', '3 eta 5 urte bitartean'),
  ('05', 'Más de 5 años', '5 urte baino gehiago');

-- Size of a company by its number of workers.
CREATE TABLE T06_Tamaño_Empresa (
  CODIGO TEXT(2) COLLATE JETTEXT NOT NULL PRIMARY KEY,
  DESC_CAS TEXT(255) COLLATE JETTEXT,
  DESC_EUS TEXT(255) COLLATE JETTEXT
);
INSERT INTO T06_Tamaño_Empresa (CODIGO, DESC_CAS, DESC_EUS) VALUES
  ('01', 'De 1 a 9 trabajadores', '1etik 9ra langile'),
  ('02', 'De 10 a 49 trabajadores', '10etik 49ra langile'),
  ('03', 'De 50 a 249 trabajadores', '50etik 249ra langile'),
  ('04', '250 trabajadores o más', '250 langile edo gehiago');

-- Kinds of training centre.
CREATE TABLE T12_Tipo_Centro (
  CODIGO TEXT(2) COLLATE JETTEXT NOT NULL PRIMARY KEY,
  DESC_CAS TEXT(255) COLLATE JETTEXT,
  DESC_EUS TEXT(255) COLLATE JETTEXT
);
INSERT INTO T12_Tipo_Centro (CODIGO, DESC_CAS, DESC_EUS) VALUES
  ('01', 'Centro propio', 'Zentro propioa'),
  ('02', 'Centro concertado', 'Zentro itundua'),
  ('03', 'Centro público', 'Zentro publikoa'),
  ('04', 'Empresa', 'Enpresa');

-- Three-year degrees.
CREATE TABLE T13_Tipos_Diplomaturas (
  CODIGO TEXT(4) COLLATE JETTEXT NOT NULL PRIMARY KEY,
  DESC_CAS TEXT(255) COLLATE JETTEXT,
  DESC_EUS TEXT(255) COLLATE JETTEXT
);
INSERT INTO T13_Tipos_Diplomaturas (CODIGO, DESC_CAS, DESC_EUS) VALUES
  ('0901', 'Magisterio', 'Irakasletza'),
  ('0902', 'Trabajo social', 'Gizarte langintza'),
  ('0903', 'Educación social', 'Gizarte hezkuntza'),
  ('0904', 'Ciencias empresariales', 'Enpresa zientziak'),
  ('0905', 'Ingeniería técnica', 'Ingeniaritza teknikoa'),
  ('0906', 'Relaciones laborales', 'Lan harremanak');

-- Five-year degrees.
CREATE TABLE T14_Tipos_Licenciaturas (
  CODIGO TEXT(4) COLLATE JETTEXT NOT NULL PRIMARY KEY,
  DESC_CAS TEXT(255) COLLATE JETTEXT,
  DESC_EUS TEXT(255) COLLATE JETTEXT
);
INSERT INTO T14_Tipos_Licenciaturas (CODIGO, DESC_CAS, DESC_EUS) VALUES
  ('1001', 'Psicología', 'Psikologia'),
  ('1002', 'Pedagogía', 'Pedagogia'),
  ('1003', 'Derecho', 'Zuzenbidea'),
  ('1004', 'Economía', 'Ekonomia'),
  ('1005', 'Sociología', 'Soziologia'),
  ('1006', 'Ingeniería', 'Ingeniaritza');

-- Sectors.
CREATE TABLE T15_Sectores (
  CODIGO TEXT(2) COLLATE JETTEXT NOT NULL PRIMARY KEY,
  DESC_CAS TEXT(255) COLLATE JETTEXT,
  DESC_EUS TEXT(255) COLLATE JETTEXT
);
INSERT INTO T15_Sectores (CODIGO, DESC_CAS, DESC_EUS) VALUES
  ('01', 'Agrario', 'Nekazaritza'),
  ('02', 'Industria', 'Industria'),
  ('03', 'Construcción', 'Eraikuntza'),
  ('04', 'Servicios', 'Zerbitzuak');
