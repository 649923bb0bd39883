#!/usr/bin/env python3
"""Writes the demo echo lists (FIDONET.NA, ELIST612.SUM, ELIST612.TXT).

The lists are made up for the demo: realistic in shape (tag layout, line
ends, awkward entries) but not copied from any published list. The output is
committed; run this only to change the demo data.
"""
import os
import random

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "..", "data")
rng = random.Random(1994)

# Hand-written echos: tag, description, moderator, address. Tags use the
# characters published lists contain (& / . ' ! { } - _). Some moderators
# run several echos, and "net" stands in descriptions in several letter
# cases, so that a search by moderator or description finds more than one.
SPECIAL = [
    ("ZEC", "Zone Echo Coordinator conference", "Dale Hargrove", "1:120/301"),
    ("BACKBONE", "Backbone operations and routing", "Nina Castellano", "1:229/2"),
    ("FIDONEWS", "The weekly FidoNet newsletter", "Ward Ellison", "2:2/2"),
    ("FN_SYSOP", "FidoNet sysops' round table", "Peter Lindqvist", "2:201/330"),
    ("NET_DEV", "Network software development", "Nina Castellano", "1:229/2"),
    ("R&R_MUSIC", "Rock and roll music", "Sam Whitcomb", "1:3634/12"),
    ("AC/DC_FANS", "Fans of the band from down under", "Kylie Brennan", "3:633/280"),
    ("WIN3.1", "Windows 3.1 help and tips", "Gary Tomlinson", "1:106/1"),
    ("O'REILLY_BOOKS", "Technical books and their readers", "Marge Albright", "1:261/38"),
    ("HELP!", "Ask anything, somebody knows", "Tess Morgan", "1:2320/100"),
    ("{MODEM}_TALK", "Modems, strings and line noise", "Chuck Delaney", "1:275/100"),
    ("SCI-FI", "Science fiction books and films", "Arthur Penhallow", "2:250/12"),
    ("C_ECHO", "The C programming language", "Bjorn Aasen", "2:231/77"),
    ("CPP", "C++ programming", "Ilse Wegener", "2:240/5832"),
    ("PASCAL", "Pascal and its dialects", "Hugo Ferreira", "2:361/2"),
    ("ASM", "Assembly language on any processor", "Viktor Rask", "2:203/415"),
    ("DOS_INTERNALS", "Undocumented DOS, TSRs and interrupts", "Ray Okafor", "1:135/364"),
    ("OS2USER", "OS/2 users helping users", "Lena Forsberg", "2:206/0"),
    ("LINUX", "Linux on the desktop, the server and the internet", "Pavel Sirotkin", "2:5020/1"),
    ("BINKD", "The binkd mailer: FidoNet over the INTERNET", "Pavel Sirotkin", "2:5020/1"),
    ("AREAFIX_HELP", "Help with AreaFix requests", "Dale Hargrove", "1:120/301"),
    ("MAILER_TALK", "Front-end mailers of every kind", "Nina Castellano", "1:229/2"),
    ("TOSSERS", "Echomail tossers and scanners", "Nina Castellano", "1:229/2"),
    ("BBS_ADS", "Advertise your BBS", "Cindy Marsh", "1:2604/104"),
    ("DOORGAMES", "Door games for bulletin boards", "Rick Salazar", "1:3828/7"),
    ("HAM_RADIO", "Amateur radio operators", "Ed Kowalski", "1:18/200"),
    ("ASTRONOMY", "Stargazing and telescopes", "Maya Lindgren", "2:20/0"),
    ("GARDENING", "Gardens, lawns and house plants", "Ruth Haldane", "1:396/45"),
    ("COOKING", "Recipes and kitchen talk", "Paolo Bianchi", "2:335/364"),
    ("HOMEBREW", "Brewing beer at home", "Gus Ferrell", "1:300/3"),
    ("AQUARIUM", "Fish keeping", "Beth Carlisle", "1:102/890"),
    ("GENEALOGY", "Family history research", "Harold Pike", "1:19/10"),
    ("TRAINS", "Railways real and model", "Fred Muller", "2:240/2188"),
    ("WRITERS", "Writers' workshop", "Clara Voss", "1:153/757"),
    ("POETRY", "Poems and their poets", "Ines Aguado", "4:900/106"),
    ("CHESS", "Chess and chess problems", "Anatol Brandt", "2:5020/400"),
    ("HUMOR", "Jokes, clean ones", "Bill Tucker", "1:266/404"),
    ("ENGLISH_TUTOR", "Learning the English language", "Mona Haddad", "2:460/58"),
    ("CONSUMER", "Consumer advice and complaints", "Larry Kwan", "1:343/41"),
    ("PHOTO", "Photography, film and digital", "Sven Ekdahl", "2:201/420"),
    ("MOTORCYCLES", "Bikes and the people who ride them", "Jake Dunmore", "1:14/400"),
    ("AVIATION", "Flying, pilots and aircraft", "Glen Archer", "1:387/800"),
    ("SAILING", "Sailing and boat building", "Fiona Grant", "2:250/404"),
    ("ECOLOGY", "Environment and conservation", "Rosa Medina", "4:80/1"),
    ("MEDICAL", "Health questions, not a doctor", "Dr. Ian Fletcher", "1:3603/140"),
    ("ZONE1_CHAT", "Chat across zone 1", "Dale Hargrove", "1:120/301"),
    ("ZONE2_CHAT", "Chat across zone 2", "Jens Holm", "2:2/0"),
    ("SYSOPS_OF_THE_NORTH_WOOD",
     "A tag of the full 24 characters, and a description that fills 75 places too",
     "Quentin Long", "1:123/500"),
    ("SHORT_TAG_OF_TWENTY_ONE", "A tag that fills the field", "Ada Field", "1:123/501"),
    ("VIRUS_INFO", "Computer viruses and defence", "Mark Ellery", "1:3649/1"),
]

TOPICS = [
    "AMIGA", "ATARI", "APPLE", "COCO", "C64", "TANDY", "KAYPRO", "OSBORNE", "NEXT", "SUN",
    "UNIX", "XENIX", "NOVELL", "LANTASTIC", "WINDOWS", "PC_HARDWARE", "PC_GAMES", "SOUND_CARDS",
    "GRAPHICS", "DATABASE", "SPREADSHEETS", "WORDPROC", "DTP", "CAD", "PRINTERS", "HARD_DRIVES",
    "NETWORKS", "INTERNET", "USENET", "EMAIL", "SECURITY", "CRYPTO", "SHAREWARE", "PROGRAMMING",
    "BASIC", "FORTRAN", "COBOL", "CLIPPER", "DBASE", "FOXPRO", "PERL", "PYTHON", "JAVA",
    "SPORTS", "BASEBALL", "FOOTBALL", "HOCKEY", "SOCCER", "GOLF", "TENNIS", "CYCLING", "RUNNING",
    "FISHING", "HUNTING", "CAMPING", "HIKING", "CLIMBING", "SKIING", "SCUBA", "KAYAK",
    "MUSIC", "JAZZ", "BLUES", "CLASSICAL", "FOLK", "COUNTRY", "GUITAR", "PIANO", "DRUMS",
    "MOVIES", "TV", "ANIME", "COMICS", "BOOKS", "MYSTERY", "HORROR", "FANTASY", "ROLEPLAY",
    "WARGAMES", "PUZZLES", "TRIVIA", "CROSSWORD", "ELECTRONICS", "ROBOTICS", "ROCKETRY",
    "WEATHER", "GEOLOGY", "BIRDS", "DOGS", "CATS", "HORSES", "PETS", "REPTILES",
    "CARS", "TRUCKS", "RV_TRAVEL", "TRAVEL", "HISTORY", "CIVIL_WAR", "WW2", "MILITARY",
    "POLITICS", "LAW", "TAXES", "INVESTING", "REAL_ESTATE", "JOBS", "EDUCATION", "PARENTING",
    "SENIORS", "TEENS", "SINGLES", "RELIGION", "PHILOSOPHY", "PSYCHOLOGY", "DIET", "FITNESS",
    "CRAFTS", "QUILTING", "WOODWORK", "METALWORK", "POTTERY", "ANTIQUES", "COINS", "STAMPS",
]
QUALIFIERS = ["", "_CHAT", "_TALK", "_HELP", "_SYSOP", "_TECH", "_USERS", "_FORSALE", "_NEWS", "_DEV"]
QUALIFIER_WORDS = {
    "": "General discussion of", "_CHAT": "Chat about", "_TALK": "Talk about", "_HELP": "Help with",
    "_SYSOP": "Sysops interested in", "_TECH": "Technical side of", "_USERS": "Users of",
    "_FORSALE": "Buy and sell:", "_NEWS": "News about", "_DEV": "Developers working on",
}
FIRST = ["Al", "Barb", "Carl", "Dana", "Eric", "Faye", "Gil", "Hank", "Ivy", "Jim", "Kate", "Lou",
         "Meg", "Ned", "Opal", "Phil", "Quinn", "Rita", "Stan", "Tina", "Uwe", "Val", "Walt", "Yvette"]
LAST = ["Abbott", "Baxter", "Crane", "Dalton", "Easton", "Fuller", "Gibbs", "Hale", "Irwin", "Jensen",
        "Keller", "Lowry", "Mercer", "Nolan", "Orton", "Porter", "Quayle", "Rhodes", "Sutton",
        "Thorne", "Underhill", "Vance", "Weller", "Young"]


def address():
    zone = rng.choice([1, 1, 1, 2, 2, 3, 4])
    return f"{zone}:{rng.randint(100, 3900)}/{rng.randint(0, 999)}"


def words(topic):
    return topic.replace("_", " ").title().replace("Pc ", "PC ").replace("Tv", "TV")


def build_echos():
    echos = list(SPECIAL)
    seen = {tag for tag, *_ in echos}
    while len(echos) < 330:
        topic = rng.choice(TOPICS)
        qualifier = rng.choice(QUALIFIERS)
        tag = topic + qualifier
        if tag in seen or len(tag) > 24:
            continue
        seen.add(tag)
        description = f"{QUALIFIER_WORDS[qualifier]} {words(topic)}"
        moderator = f"{rng.choice(FIRST)} {rng.choice(LAST)}"
        echos.append((tag, description.strip(), moderator, address()))
    echos.sort(key=lambda echo: echo[0])
    return echos


def write(name, lines, line_end="\r\n", tail=""):
    with open(os.path.join(OUT, name), "w", encoding="cp437", newline="") as out:
        out.write("".join(line + line_end for line in lines) + tail)


def fidonet_na(echos):
    lines = []
    for index, (tag, description, _moderator, _address) in enumerate(echos):
        if index % 47 == 5:
            lines.append(f"{tag} {description}")  # the other published layout: one blank
        else:
            lines.append(f"{tag:<21}{description}" if len(tag) < 21 else f"{tag} {description}")
    write("FIDONET.NA", lines, tail="\x1a")


def short_name(tag):
    name = "".join(c for c in tag.upper() if c.isalnum() or c == "_")[:8]
    return name or "ECHO"


def summary(echos):
    lines = []
    separator = "-" * 78
    for index, (tag, description, moderator, addr) in enumerate(echos):
        lines.append(separator)
        lines.append(tag)
        lines.append("   " + description)
        shape = index % 23
        if shape == 3:
            mod_line = f"Moderator:      {moderator} {addr}"  # no comma
        elif shape == 7:
            mod_line = f"Moderator:      {moderator}, {addr}.{rng.randint(1, 30)}"  # a point address
        elif shape == 11:
            mod_line = f"Moderator:      {moderator}, {addr}@fidonet"  # a domain
        elif shape == 17:
            mod_line = f"Moderator:      {moderator}, {rng.randint(10, 99)}:{rng.randint(1, 99)}/{rng.randint(1, 99)}"
        else:
            mod_line = f"Moderator:      {moderator}, {addr}"
        lines.append(mod_line)
        if index == 40:
            lines.append("Distribution:   BACKBONE")  # extra line before LAST CHANGED
        if index != 60:  # one entry lacks its LAST CHANGED line
            lines.append(f"LAST CHANGED:   {rng.randint(1, 12):02d}/{rng.randint(1, 28):02d}/{rng.choice([95, 96, 26])}")
    lines.append("-" * 78)
    lines.append("End of the EchoList summary for the Zorblin demo.")
    write("ELIST612.SUM", lines)


def text_entry(tag, description, moderator, addr, lines_wanted):
    body = [
        f"    Moderator:    {moderator}, {addr}",
        f"    Description:  {description}",
        "",
    ]
    filler = [
        "    Rules: stay on topic, no commercial messages, no handles.",
        "    Quoting: quote only what you answer; keep signatures short.",
        "    Distribution: available on the backbone and from the moderator's system.",
        "    Origin lines must name the system; tearlines are left as the software writes them.",
        "    New users should read the rules posted on the first of each month.",
        "    Binaries and encoded files are not allowed in this conference.",
        "    Private disputes belong in netmail, not in the echo.",
        "    Language: English.",
    ]
    while len(body) < lines_wanted - 1:
        body.append(filler[len(body) % len(filler)])
    body = body[: max(lines_wanted - 1, 0)]
    body.append(f"    LAST CHANGED: {rng.randint(1, 12):02d}/{rng.randint(1, 28):02d}/26")
    return body


def elist_text(echos):
    lines = [
        "EchoList for the Zorblin demo (made up for the demo)",
        "",
    ]
    for index, (tag, description, moderator, addr) in enumerate(echos):
        title = description
        if index == 9:
            title = "Mentions LAST CHANGED in its title"
        header = f"{tag} {title} ".ljust(71, ".") + " " + short_name(tag).rjust(8)
        lines.append(header)
        if tag == "ZEC":
            wanted = 55  # longer than the viewer's old 50-line table
        elif index % 13 == 0:
            wanted = 1
        else:
            wanted = 3 + (index * 7) % 38
        lines.extend(text_entry(tag, description, moderator, addr, wanted))
        lines.append("")
    write("ELIST612.TXT", lines)


def main():
    os.makedirs(OUT, exist_ok=True)
    echos = build_echos()
    fidonet_na(echos)
    summary(echos)
    elist_text(echos)


if __name__ == "__main__":
    main()
