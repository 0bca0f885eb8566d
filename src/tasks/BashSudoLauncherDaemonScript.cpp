#include "tasks/BashSudoLauncherDaemonScript.h"

#include <QFile>

#include "desktop/UserDatabase.h"
#include "tasks/ShellPathUtil.h"

namespace {

QByteArray shelledWords(const QList<QByteArray>& words) {
  QByteArray shelled;
  for (const QByteArray& word : words) shelled += ' ' + ShellPathUtil::shelled(word);
  return shelled;
}

// Sets `why` to the reason the item $1 (owner $2, mode $3, kind $4, its
// group $6 named $7) may not be used, or to nothing. $5 says what it is to
// the helper programs: a folder "above" theirs, the "helpers" folder itself,
// or a helper "file". A sticky folder of root's lets nobody else rename or
// remove the entries below it, each checked on its own; the user's private
// group is the user.
constexpr const char* kRefusalFunction = R"(refusal() {
    why=
    if [[ $4 == 'symbolic link' ]]; then why="“$1” is a symbolic link."
    elif [[ $2 != 0 && $2 != "$user" ]]; then why="“$1” belongs to another user (uid $2)."
    else
        bits=$(( 8#$3 & 8#22 ))
        if [[ $5 != file && $4 == directory ]] && (( (8#$3 & 8#1000) != 0 && $2 == 0 )); then bits=0; fi
        if [[ -n $private_group && $6 == "$private_group" ]]; then (( bits &= ~8#20 )); fi
        if (( bits != 0 )); then changeable "$1" "$5" "$7"
        elif [[ $5 != file && $4 != directory ]]; then why="“$1” is not a folder."
        elif [[ $5 == file && $4 != 'regular file' && $4 != 'regular empty file' ]]; then why="“$1” is not a regular file."
        fi
    fi
}
changeable() {
    case $2 in
        helpers) why="“$1” holds Trevant's helper programs" ;;
        above) why="“$1” leads to Trevant's helper programs in “$folder”" ;;
        *) why="“$1” is one of Trevant's helper programs" ;;
    esac
    case $bits in
        18) why+=", and its write permission for its group “$3” and for others (g+w, o+w) lets every user change it. As its owner, run: chmod g-w,o-w '$1'" ;;
        2) why+=", and its write permission for others (o+w) lets every user change it. As its owner, run: chmod o-w '$1'" ;;
        *) why+=", and its write permission for its group (g+w) lets the members of “$3” change it. As its owner, run: chmod g-w '$1'" ;;
    esac
}
)";

// Checks every folder from / down to $folder and each stand-in there, by
// their paths, then opens each stand-in and checks the file it opened
// again (the same file, still passing), and copies it from that
// descriptor into $own/bin.
constexpr const char* kCheckedCopy = R"(folders=(/) reached= rest=$folder
while [[ -n $rest ]]; do
    part=${rest%%/*}
    rest=${rest#"$part"}
    rest=${rest#/}
    [[ -n $part ]] || continue
    reached+=/$part
    folders+=("$reached")
done
programs=()
for name in "${names[@]}"; do
    [[ -e $folder/$name || -L $folder/$name ]] && programs+=("$folder/$name")
done
items=("${folders[@]}" "${programs[@]}") checked=0 identities=()
while read -r identity owner mode gid group kind; do
    if (( checked < ${#folders[@]} - 1 )); then role=above
    elif (( checked == ${#folders[@]} - 1 )); then role=helpers
    else role=file
    fi
    refusal "${items[checked]}" "$owner" "$mode" "$kind" "$role" "$gid" "$group"
    [[ -z $why ]] || refuse "$why"
    identities+=("$identity")
    (( ++checked ))
done < <(stat -c '%d:%i %u %a %g %G %F' -- "${items[@]}")
(( checked == ${#items[@]} )) || refuse "“${items[checked]}” cannot be examined."
descriptors=() opened=()
for program in "${programs[@]}"; do
    exec {fd}<"$program" || refuse "“$program” cannot be read."
    descriptors+=("$fd")
    opened+=("/dev/fd/$fd")
done
copied=0
while read -r identity owner mode gid group kind; do
    program=${programs[copied]}
    [[ $identity == "${identities[${#folders[@]} + copied]}" ]] || refuse "“$program” was replaced while it was checked."
    refusal "$program" "$owner" "$mode" "$kind" file "$gid" "$group"
    [[ -z $why ]] || refuse "$why"
    cat <&"${descriptors[copied]}" > "$own/bin/${program##*/}" || exit 1
    (( ++copied ))
done < <((( ${#opened[@]} == 0 )) || stat -L -c '%d:%i %u %a %g %G %F' -- "${opened[@]}")
(( copied == ${#programs[@]} )) || refuse "The stand-ins in “$folder” cannot be examined."
for fd in "${descriptors[@]}"; do
    exec {fd}<&-
done
)";

// Each loop's own folder in /tmp is named with the loop's process and the
// tick it started at ("trevant-root-<pid>s<tick>.<random>"), and a loop that
// starts removes those of its owner's loops that are gone: one killed
// outright ran no trap. A folder of /tmp, sticky, that the loop's own user
// owns is renamed or removed by nobody else, so the path stays the one
// checked; anything else by that name (a link, another user's folder, a
// running loop's) stays.
constexpr const char* kLeftFoldersSweep = R"(loop_id() {
    [[ -r /proc/$1/stat ]] || return 1
    local stat
    stat=$(< "/proc/$1/stat") || return 1
    stat=${stat##*) }
    local -a fields=($stat)
    [[ ${fields[0]} != Z ]] || return 1
    printf '%ss%s' "$1" "${fields[19]}"
}
for left in /tmp/trevant-root-[0-9]*s[0-9]*.*; do
    [[ -d $left && ! -L $left && -O $left ]] || continue
    id=${left#/tmp/trevant-root-}
    id=${id%%.*}
    [[ $id =~ ^([0-9]+)s[0-9]+$ ]] || continue
    [[ $(loop_id "${BASH_REMATCH[1]}") == "$id" ]] && continue
    rm -rf --one-file-system -- "$left"
done
unset left id
)";

}  // namespace

QList<QByteArray> BashSudoLauncherDaemonScript::standInNames() {
  QList<QByteArray> names;
  for (const char* name : kStandIns) names.append(name);
  return names;
}

BashSudoLauncherDaemonScript::BashSudoLauncherDaemonScript(const QString& standInsFolder, uid_t user,
                                                           QByteArray greeting, int idleSeconds,
                                                           std::shared_ptr<RootChannel> channel, QString reason)
    : channel_(std::move(channel)), reason_(std::move(reason)) {
  const std::optional<gid_t> privateGroup = UserDatabase::privateGroupOf(user);
  const QByteArray idle = QByteArray::number(idleSeconds);
  bash_ =
      "#!/bin/bash\n"
      "# Runs as root. Input: the application's channel; output: the answers to it.\n"
      "umask 077\n"
      "cd / || exit 1\n"
      "greeting=" +
      ShellPathUtil::shelled(greeting) +
      "\n"
      "# A password sudo did not ask for is still on the way: skip to the greeting.\n"
      "while IFS= read -r line; do\n"
      "    [[ $line == \"$greeting\" ]] && break\n"
      "done\n"
      "[[ $line == \"$greeting\" ]] || exit 1\n"
      "unset line\n" +
      QByteArray(kLeftFoldersSweep) +
      "refuse() {\n"
      "    printf '" +
      QByteArray(kRefusedPrefix) +
      "%s\\n' \"${1//$'\\n'/ }\"\n"
      "    exit 1\n"
      "}\n"
      "own=$(mktemp -d \"/tmp/trevant-root-$(loop_id $$).XXXXXXXXXX\") || exit 1\n"
      "trap 'rm -rf -- \"$own\"' EXIT\n"
      "mkdir -m 0700 -- \"$own/bin\" \"$own/work\" || exit 1\n"
      "# The stand-ins come only from where nobody but root and the user we work\n"
      "# for can have put them or changed them: each folder from / down and each\n"
      "# program is theirs, writable by nobody else, with no link on the way.\n"
      "user=" +
      QByteArray::number(user) +
      "\n"
      "# The user's private group (named as the user, no other member), if any.\n"
      "private_group=" +
      (privateGroup ? QByteArray::number(*privateGroup) : QByteArray()) +
      "\n"
      "folder=" +
      ShellPathUtil::shelled(QFile::encodeName(standInsFolder)) +
      "\n"
      "names=(" +
      shelledWords(standInNames()).mid(1) +
      ")\n" + kRefusalFunction + kCheckedCopy +
      "unset folders programs items identities descriptors opened names fd\n"
      "chmod -R u+x,go-rwx -- \"$own\" || exit 1\n"
      "export PATH=\"$own/bin:/usr/sbin:/usr/bin:/sbin:/bin\" LC_ALL=C\n"
      "printf '" +
      QByteArray(kReadyLine) +
      "\\n'\n"
      "# Builtins only while tasks come: each task costs one fork, its subshell.\n"
      "while IFS=' ' read -r -t " +
      idle +
      " kind length; do\n"
      "    [[ $kind == task && $length =~ ^[0-9]{1,10}$ ]] || exit 1\n"
      "    text=\n"
      "    (( length == 0 )) || IFS= read -r -d '' -N \"$length\" text\n"
      "    (( ${#text} == length )) || exit 1\n"
      "    printf '%s' \"$text\" > \"$own/work/task.sh\" || exit 1\n"
      "    unset text\n"
      "    ( . \"$own/work/task.sh\" ) < /dev/null > \"$own/work/output\" 2>&1\n"
      "    status=$?\n"
      "    IFS= read -r -d '' output < \"$own/work/output\"\n"
      "    printf 'done %d %d\\n%s' \"$status\" \"${#output}\" \"$output\"\n"
      "    unset output\n"
      "done\n";
}
