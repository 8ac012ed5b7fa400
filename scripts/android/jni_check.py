#!/usr/bin/env python3
"""The JNI seams between the game's Java and its native code, checked both ways.

1. Every `native` method of the Java sources has a native side with the same signature: an entry of
   a RegisterNatives table ({"name", "(signature)", function}) in the native sources, or a function
   named Java_<class>_<method> whose JNI parameter types give that signature.
2. Every call that the game's C++ makes into Java through the engine's bridge (callVoid, callBoolean,
   callInt32, callText, callObject with their JavaArg arguments) names a method that `javap -s` shows,
   in the compiled classes given, with the signature the bridge builds from the call.

Usage: jni_check.py --java DIR... --native DIR... --calls DIR... --classes JAR_OR_DIR
"""
import argparse
import pathlib
import re
import subprocess
import sys

PRIMITIVES = {"void": "V", "boolean": "Z", "byte": "B", "char": "C", "short": "S", "int": "I", "long": "J",
              "float": "F", "double": "D"}
JNI_TYPES = {"int": "I", "bool": "Z", "jboolean": "Z", "jbyte": "B", "jchar": "C", "jshort": "S", "jint": "I", "jlong": "J", "jfloat": "F",
             "jdouble": "D", "jstring": "Ljava/lang/String;", "jbyteArray": "[B", "jintArray": "[I",
             "jfloatArray": "[F", "jobjectArray": "[Ljava/lang/Object;"}
# A reference parameter other than a string or an array is a jobject, whatever its class.
ANY_OBJECT = "L*;"


def strip_comments(text):
    text = re.sub(r"/\*.*?\*/", " ", text, flags=re.S)
    return re.sub(r"//[^\n]*", " ", text)


def java_descriptor(java_type, imports, package):
    dims = java_type.count("[]")
    base = java_type.replace("[]", "").strip()
    if base in PRIMITIVES:
        d = PRIMITIVES[base]
    elif base in ("String", "Object", "Class"):
        d = "Ljava/lang/%s;" % base
    elif "." in base:
        d = "L%s;" % base.replace(".", "/")
    elif base in imports:
        d = "L%s;" % imports[base].replace(".", "/")
    else:
        d = "L%s/%s;" % (package.replace(".", "/"), base)
    return "[" * dims + d


def java_natives(roots):
    """(class in JNI form, method, signature) of every native method in the Java sources."""
    found = []
    for root in roots:
        for path in sorted(pathlib.Path(root).rglob("*.java")):
            text = strip_comments(path.read_text(encoding="utf-8"))
            package = re.search(r"^\s*package\s+([\w.]+);", text, re.M).group(1)
            imports = {m.group(1).split(".")[-1]: m.group(1) for m in re.finditer(r"^\s*import\s+([\w.]+);", text, re.M)}
            cls = package.replace(".", "/") + "/" + path.stem
            for m in re.finditer(r"\bnative\s+([\w.\[\]<>]+)\s+(\w+)\s*\(([^)]*)\)", text):
                result, name, params = m.groups()
                args = []
                for p in filter(None, (p.strip() for p in params.split(","))):
                    p = re.sub(r"\bfinal\s+", "", p)
                    args.append(java_descriptor(p.rsplit(None, 1)[0], imports, package))
                found.append((cls, name, "(" + "".join(args) + ")" + java_descriptor(result, imports, package), str(path)))
    return found


def native_sides(roots):
    """RegisterNatives entries {name: [signature]} and Java_ functions {mangled: [signature]}."""
    registered, exported = {}, {}
    for root in roots:
        for path in sorted(pathlib.Path(root).rglob("*")):
            if path.suffix not in (".c", ".cpp", ".h"):
                continue
            text = strip_comments(path.read_text(encoding="utf-8", errors="replace"))
            for m in re.finditer(r'\{\s*(?:const_cast<char\*>\()?"(\w+)"\)?\s*,\s*(?:const_cast<char\*>\()?"(\([^"]*)"', text):
                registered.setdefault(m.group(1), []).append(m.group(2))
            # SDL names its functions through macros: #define X(function) CONCAT1(SDL_JAVA_PREFIX, Class, function)
            prefix = re.search(r"#define\s+SDL_JAVA_PREFIX\s+(\w+)", text)
            macros = {m.group(1): m.group(2) for m in re.finditer(
                r"#define\s+(\w+)\(function\)\s+CONCAT1\(SDL_JAVA_PREFIX,\s*(\w+),\s*function\)", text)}
            functions = [(m.group(1), m.group(2)) for m in re.finditer(r"\bJava_(\w+)\s*\(([^)]*)\)\s*\{", text)]
            if prefix:
                for m in re.finditer(r"\b(\w+)\((\w+)\)\s*\(([^)]*)\)\s*\{", text):
                    if m.group(1) in macros:
                        functions.append(("%s_%s_%s" % (prefix.group(1), macros[m.group(1)], m.group(2)), m.group(3)))
            for name, parameters in functions:
                params = [p.strip() for p in parameters.split(",")][2:]  # after JNIEnv* and jclass/jobject
                sig = ""
                for p in params:
                    t = p.replace("*", " ").split()[0]
                    sig += JNI_TYPES.get(t, ANY_OBJECT)
                exported.setdefault(name, []).append("(" + sig + ")")
    return registered, exported


def mangle(cls, name):
    return (cls + "/" + name).replace("_", "_1").replace("/", "_")


def params_match(native_params, java_signature):
    """The native function's parameters against the Java signature's (any object for jobject)."""
    java_params = re.findall(r"\[*(?:L[^;]+;|[ZBCSIJFD])", java_signature[1:java_signature.index(")")])
    native = re.findall(r"\[*(?:L[^;]+;|[ZBCSIJFD])", native_params[1:-1])
    if len(native) != len(java_params):
        return False
    return all(n == j or (n == ANY_OBJECT and j.startswith("L")) for n, j in zip(native, java_params))


KIND = {"text": "Ljava/lang/String;", "boolean": "Z", "int32": "I"}
RESULT = {"callVoid": "V", "callBoolean": "Z", "callInt32": "I", "callText": "Ljava/lang/String;"}


def text_constants(roots):
    """Text constants of the sources (kActivityType = "android.app.Activity"), by name."""
    constants = {}
    for root in roots:
        for path in sorted(pathlib.Path(root).rglob("*")):
            if path.suffix in (".cpp", ".h"):
                for m in re.finditer(r'\b(\w+)(?:\[\])?\s*=\s*"([\w.]+)"', path.read_text(encoding="utf-8")):
                    constants.setdefault(m.group(1), m.group(2))
    return constants


def bridge_calls(roots):
    """(method, signature, where) of every bridge call whose method name is a literal."""
    calls = []
    constants = text_constants(roots)
    for root in roots:
        for path in sorted(pathlib.Path(root).rglob("*.cpp")):
            text = strip_comments(path.read_text(encoding="utf-8"))
            for m in re.finditer(r"\.(callVoid|callBoolean|callInt32|callText|callObject)\(", text):
                # The call's own parentheses, however its arguments nest.
                depth, i = 1, m.end()
                while depth and i < len(text):
                    depth += {"(": 1, ")": -1}.get(text[i], 0)
                    i += 1
                inner = text[m.end():i - 1]
                name = re.match(r'[^,]+,\s*"(\w+)"', inner, re.S)
                if not name:
                    continue  # a method held in a variable: its callers are checked where it is named
                rest = inner[name.end():]
                if m.group(1) == "callObject":
                    result_type = re.match(r'\s*,\s*"([\w.]+)"', rest)
                    result = "L" + result_type.group(1).replace(".", "/") + ";" if result_type else "L*;"
                else:
                    result = RESULT[m.group(1)]
                args = ""
                for a in re.finditer(r'JavaArg::(text|boolean|int32|object)\(((?:[^()]|\([^()]*\))*)\)', rest):
                    if a.group(1) == "object":
                        t = re.search(r',\s*"([\w.]+)"\s*$', a.group(2))
                        named = re.search(r",\s*(\w+)\s*$", a.group(2))
                        declared = t.group(1) if t else constants.get(named.group(1)) if named else None
                        args += "L" + (declared or "java.lang.Object").replace(".", "/") + ";"
                    else:
                        args += KIND[a.group(1)]
                line = text[:m.start()].count("\n") + 1
                calls.append((name.group(1), "(" + args + ")" + result, "%s:%d" % (path, line)))
    return calls


def javap_methods(classes, extra_classes=()):
    """{method name: set of signatures} of every class in the jar or folder, and of the JDK's classes
    named, as javap -s shows them."""
    root = pathlib.Path(classes)
    if root.is_dir():
        names = [str(p.relative_to(root).with_suffix("")).replace("/", ".") for p in root.rglob("*.class")]
        cp = str(root)
    else:
        listing = subprocess.run(["jar", "tf", str(root)], check=True, capture_output=True, text=True).stdout
        names = [n[:-6].replace("/", ".") for n in listing.split() if n.endswith(".class")]
        cp = str(root)
    out = subprocess.run(["javap", "-s", "-p", "-cp", cp] + names + list(extra_classes), check=True, capture_output=True, text=True).stdout
    methods = {}
    last = None
    for line in out.splitlines():
        line = line.strip()
        decl = re.search(r"(\w+)\([^)]*\)(?:\s+throws [\w.,\s]+)?;$", line)
        if decl:
            last = decl.group(1)
        elif line.startswith("descriptor:") and last:
            methods.setdefault(last, set()).add(line.split(":", 1)[1].strip())
            last = None
    return methods


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--java", nargs="+", required=True)
    parser.add_argument("--native", nargs="+", required=True)
    parser.add_argument("--calls", nargs="+", required=True)
    parser.add_argument("--classes", required=True)
    args = parser.parse_args()

    faults = []
    natives = java_natives(args.java)
    registered, exported = native_sides(args.native)
    for cls, name, sig, where in natives:
        if sig in registered.get(name, []):
            continue
        if any(params_match(s, sig) for s in exported.get(mangle(cls, name), [])):
            continue
        faults.append("%s: native %s.%s%s has no RegisterNatives entry or Java_ function with that signature"
                      % (where, cls, name, sig))

    calls = bridge_calls(args.calls)
    # What an object call answers is called on next (a File's getAbsolutePath): the JDK's own
    # classes among those are read from the JDK.
    answered = sorted({s[s.index(")") + 2:-1].replace("/", ".") for _, s, _ in calls
                       if s.endswith(";") and ")L" in s and s[s.index(")") + 2:].startswith("java/")})
    methods = javap_methods(args.classes, answered)
    for name, sig, where in calls:
        known = methods.get(name, set())
        if sig not in known:
            shown = ", ".join(sorted(known)) or "no method of that name"
            faults.append("%s: the call of %s%s finds %s" % (where, name, sig, shown))

    for f in faults:
        print("jni: " + f, file=sys.stderr)
    print("jni: %d native methods and %d calls into Java checked, %d faults" % (len(natives), len(calls), len(faults)))
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
